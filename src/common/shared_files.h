// Shared files on network drives: the hidden-attribute claim that marks a file as in use by
// some station, its release, and the critical-error code the checks test.
#pragma once
#include <cstdint>

struct shared_files_state {
    // DOS error code plus one of a critical error met during a check; 0 for none.
    uint16_t critical_error = 0;
};

shared_files_state& shared_files();
// Tests: a fresh state.
void reset_shared_files();

uint16_t critical_error_code();
void clear_critical_error();
// The critical-error handler's work: keeps the DOS error code plus one and answers 3 (fail).
// The personality raises no critical errors, so nothing installs it and the code stays 0
// unless a caller reports one through here.
int critical_error_handler(int dos_error);

// Claims the file at `path` for this station by setting its hidden attribute. On a drive
// that is not a shared locking drive nothing is changed: 1 when the file exists, else 0.
// 0 also when another station holds the claim (the file is hidden already), the file is
// missing, or a critical error came up; 1 when the file cannot be opened for want of
// permission. Another station's open of the file (its claim, read or write under way) is
// tried past up to ten times and then counts as the file being in use.
int claim_shared_file(const char* path);
// Gives the claim up again (clears the hidden attribute); 1 or 0 as claim_shared_file.
int release_shared_file(const char* path);
