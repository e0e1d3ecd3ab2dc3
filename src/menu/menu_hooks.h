// The main menu's seams to the rest of the data-entry program: the editor's questions, the
// save of the report and its addendum file, the sections menu and the form editor's current
// field. The program wires them at start-up; until then each has a safe default (a question
// that is not there beeps and answers "no", the sections menu beeps, the save is the real
// one).
#pragma once
#include <cstdint>

struct menu_hooks_state {
    uint16_t (*exit_warning)(); // Esc: 1 leave (F3 there saved first), 0 stay
    int (*scan_question)();     // Alt-I: 1 scan data into the form
    int (*review_question)();   // Alt-R: 1 go on to the review (view or analyse)
    // F2: the report and its addendum file, asking while one cannot be written (0 saved,
    // 1 given up). Default: save_report_files.
    int (*save_files)();
    void (*sections_menu)(); // Alt-A: the addendum sections
    // Makes the form field named `id` the form editor's current field (an empty `id`, for
    // sections "1" and "2": the first screen's first field). Default: the form editor is left
    // as it is.
    void (*select_field)(const char* id);
};

menu_hooks_state& menu_hooks();
// Tests: every seam back to its default.
void reset_menu_hooks();
