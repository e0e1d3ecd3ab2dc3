// The main menu's seams to the rest of the data-entry program: the editor's questions, the
// save of the report and its addendum file, the sections menu and the main loop's
// save-on-exit flag. The program wires them at start-up; until then each has a safe
// default (a question that is not there beeps and answers "no", the sections menu beeps).
#pragma once
#include <cstdint>

struct menu_hooks {
    uint16_t (*exit_warning)(); // 1: leave (F3 there saved first), 0: stay
    int (*scan_question)();     // 1: scan data into the form
    int (*review_question)();   // 1: go on to the review (view or analyse)
    int (*save_files)();        // F2: the report and its addendum file (0 saved, 1 given up)
    void (*sections_menu)();    // Alt-A: the addendum sections
};

// The hooks' defaults: the questions beep and answer 0, the save is save_report_files (the
// report and its addendum file, asking while one cannot be written), the sections menu beeps.
menu_hooks default_menu_hooks();

struct menu_state {
    menu_hooks hooks = default_menu_hooks();
    bool* save_on_exit = nullptr; // the main loop's flag; own_save_on_exit while not wired
    bool own_save_on_exit = true;
};

menu_state& menu();
// Tests: default hooks, the menu's own flag set.
void reset_menu();

// The save-on-exit flag, wherever it lives.
void set_save_on_exit(bool on);
bool save_on_exit();
