// The main menu's seams to the rest of the data-entry program: the editor's questions, the
// save of the report and its addendum file, the sections menu, the report name and the
// main loop's save-on-exit flag. The program wires them at start-up; until then each hook
// has a safe default (a question that is not there answers "no", a missing command beeps).
#pragma once

struct menu_hooks {
    int (*exit_warning)();    // 1: leave (F3 there saved first), 0: stay
    int (*scan_question)();   // 1: scan data into the form
    int (*review_question)(); // 1: go on to the review (view or analyse)
    void (*save_files)();     // save the report, then its addendum file (as F2)
    void (*sections_menu)();  // Alt-A: the addendum sections
};

// The hooks' defaults: the questions beep and answer 0, the save and the sections menu beep.
menu_hooks default_menu_hooks();

struct menu_state {
    menu_hooks hooks = default_menu_hooks();
    const char* report_name = ""; // the first command-line argument, unchanged
    bool* save_on_exit = nullptr; // the main loop's flag; own_save_on_exit while not wired
    bool own_save_on_exit = true;
};

menu_state& menu();
// Tests: default hooks, no report name, the menu's own flag set.
void reset_menu();

// The save-on-exit flag, wherever it lives.
void set_save_on_exit(bool on);
bool save_on_exit();
