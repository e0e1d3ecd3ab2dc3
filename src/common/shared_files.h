// Shared files on network drives: the hidden-attribute claim that marks a file as in use by
// some station, and its release.
#pragma once

// Claims the file at `path` for this station by setting its hidden attribute. On a drive
// that is not a shared locking drive nothing is changed: 1 when the file exists, else 0.
// 0 also when another station holds the claim (the file is hidden already), the file is
// missing, or its attributes cannot be read or set; 1 when the file cannot be opened for want
// of permission. Another station's open of the file (its claim, read or write under way) is
// tried past up to ten times and then counts as the file being in use.
int claim_shared_file(const char* path);
// Gives the claim up again (clears the hidden attribute); 1 or 0 as claim_shared_file.
int release_shared_file(const char* path);
