// The field editor's saves of the report and its addendum file, through the save functions
// the program installs in questions(): once on F2, and with the retry question for the
// automatic save.
#pragma once

// The report's path (DEFPATH for the DEFAULTS report, else DATPATH) into `out`, 80 bytes;
// empty when there is no report name or the path does not fit.
void build_report_path(char* out);

// F2 on a field: the report once (a failure is not reported), then the addendum file.
void save_report_once();
// F2 at the end-of-screen question: the addendum file, then the report once.
void save_addendum_and_report();
// The automatic save: the addendum file, then the report, asked again on row 23 while it
// fails until the user answers "A".
void save_report_retrying();
