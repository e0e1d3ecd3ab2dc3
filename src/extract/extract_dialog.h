// The extract window and its steps: the title box "Extract Section From Report", the answers
// typed on its prompt line (the other report's name, insert/append/replace, the addendum
// too), the error line and the bad-report step.
#pragma once
#include "common/paths.h"
#include "common/screen.h"

inline constexpr window_rect extract_rect = {9, 11, 15, 67};

// The extract window drawn as a box titled "Extract Section From Report".
void show_extract_title();

// "Report Name:": the other report's full name into `path`, asked again while the file is not
// there or is the report being edited. False on an empty answer or Esc.
bool ask_report_name(char (&path)[path_buffer_size]);

// The full name of report `typed` (leading spaces gone): cut at its first "." (of its last
// part) and given the form code as extension; as typed with a backslash, in DATPATH of the
// drive typed with a drive ("c:jones"), else in DATPATH. False when it does not fit.
bool report_full_name(const char* typed, char (&path)[path_buffer_size]);

// "Insert/Append/Replace (I/A/R):": 0 insert, 1 append, 2 replace, -1 for an empty answer or
// Esc; any other answer is refused and asked again.
int ask_insert_append_replace();

// "Extract Addendum with Section (Y/N):": true for Y; N, an empty answer or Esc give false.
bool ask_addendum_too();

// "Error...Incompatible or Bad Report!" in the extract window, its title drawn first, until
// a key.
void show_bad_report();

// The addendum file of the other report at `report_path`: beside it (the report's name with
// the last character "A"), or else under its name in ADDPATH. False when neither exists.
bool other_addendum_path(const char* report_path, char (&out)[path_buffer_size]);
