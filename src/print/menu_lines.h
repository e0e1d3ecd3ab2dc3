// The lines the print menus share: the status line, the device line at the top, the printer
// list, the prompt line that says what to make ready, the progress line of a run, and the
// working rows of the menu now shown.
#pragma once

// The working rows of the menu named by st.menu: the prompt row (prompt line, "Executing")
// and the entry row (key prompt, progress line, alignment prompt); those of the main menu
// unless the single-page menu is shown (the configuration menu has none and runs nothing).
int prompt_row();
int entry_row();
// Clears columns 1 to 78 of both working rows.
void clear_working_rows();

// The status line at row `row`: the flags that are not locked, the diagnostic marks.
void miscinfo(int row);
// Row 1: the current printer's device, the D command's output file, the report's name; "PAK
// TRACE" at the top left while the trace is on.
void show_top_line();
// The printer entries, the current one highlighted, under their heading at (row, col).
void show_printer_list(int row, int col);
// After a change of printer by config_ok: the top line, and on the main menu the printer
// list.
void redraw_printer_lines();
// The prompt line of the selected letter; on the way it makes current the printer that
// fits the letter's PAK (configuration checking on). Not shown while a run is resumed.
void show_prompt_line();

// The progress line: copy `copy` of `copies`, no page letter.
void show_progress(char copy, char copies);
// Only the copy digit, or only the page letter ("*" for a hidden block).
void show_progress_copy(char copy);
void show_progress_letter(char letter);
// The progress line again with its last values (after the alignment prompt).
void show_progress_again();
