// The addendum file of a report: its sections stored as chains of line records, loaded
// into the line pool (with the DEFAULTS report's addendum file filling what a report does
// not hold) and saved from it.
#pragma once
inline constexpr int addendum_version = 2;

// Sources of load_addendum.
inline constexpr int addendum_of_report = 0; // the current report's file, every section
inline constexpr int addendum_of_other = 1;  // the DEFAULTS file, or the file `path` names

// Mode 0: every section from the current report's addendum file (`section` -1, `path`
// null); a missing file gives every section from the defaults, and so does a section stored
// as empty. Mode 1 without `path`: section `section` (-1 = all) from the DEFAULTS report's
// addendum file, its lines marked as default text (the first paragraph also with mark A).
// Mode 1 with `path`: section `section` (-1 = all) from that file. A named section's old
// lines are freed; sections not named keep theirs; every section ends with at least one line.
void load_addendum(int mode, int section, const char* path);

// Writes every section to the current report's addendum file, or deletes that file when no
// section has text. The new file replaces the old one only once it is complete. 0 when
// done; 1 when the file could not be written (or deleted), the old file left as it was.
int save_addendum();
