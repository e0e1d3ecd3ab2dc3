// The print state `st`: the run flags set by the printer-code defaults, the stateline and the
// menus, and the position of the run that the stateline carries between processes. A flag in
// lower case was locked by the printer-code file.
#pragma once
#include <cstdint>

inline constexpr int stateline_max = 74;   // longest valid stateline
inline constexpr int stateline_size = 128; // room for any argument, so an oversized one shows
inline constexpr int selection_count = 26; // selection characters of the single-page menu

struct print_state {
    char stage_f = 'F';  // F final, D draft
    char copies_f = 'N'; // N copies may be changed, L locked
    char queue_f = 'F';  // N print queuing on, F off
    char order_f = 'N';  // N NORM, A ALT, I INV
    char spawn_f = 'F';  // N programs are spawned, else chained through the shell
    int16_t menu = 1;    // 1 main menu, 2 single-page menu, 3 configuration menu

    int16_t menu_letter = 'A';    // selected main-menu letter
    int16_t copies_key = '1';     // the copies digit that started the current run
    int16_t copies_n = 1;         // the same as a number (loop count of L commands)
    int16_t copies_default = '1'; // the copies digit RETURN starts a run with
    int16_t inf_copies_f = 'F';   // N infinite copies (ALT-0), F off
    int16_t cur_printer = 1;      // current printer entry, 1 to the printer count
    int16_t align_due = 0;        // non-zero: the next A command asks for alignment
    int16_t config_f = 'N';       // N configuration checking on, F off
    int16_t prtline = 1;          // value of &PRTLINE&; only the stateline sets it
    int16_t carry_value = 1;      // carried through the stateline, not used

    int16_t cur_block = 0; // position of the PAK run
    int16_t cur_com = 0;
    int16_t dev_block = 255; // the D command that chose the output file; 255 = none
    int16_t dev_com = 255;

    char copy_no = '1';    // copy being printed, '1'-'9' ('0' for the ninth of an infinite run)
    char sp_copy_no = '1'; // copy and item of a single-page run
    int16_t sp_item = 48;

    int16_t loop_flag = 0; // loop state of the PAK run saved by O
    int16_t loop_count = 0;
    int16_t reps_left = 0;
    int16_t loop_block = 0;

    int16_t diag_keys = 0; // 1 = diagnostic keys enabled
    int16_t pak_trace = 0; // 1 = PAK trace shown
    int16_t resume_f = 0;  // 1 = this process continues the run the stateline describes
    int16_t stop_f = 0;    // 1 = stop printing
    int16_t sp_menu = 0;   // single-page menu: 0 = pages of menu A, 1 = pages of menu C

    // Beside the members the stateline carries:
    char stateline[stateline_size] = {}; // the stateline of this process, empty when none
    int16_t sp_screen = 1;               // the single-page menu's screen, from the stateline
    // One per single-page menu letter: '@' plus the mask of the screens it is selected on.
    char sp_selection[selection_count + 1] = "@@@@@@@@@@@@@@@@@@@@@@@@@@";
    int16_t queue_run = 0; // 1 while the queue PAK runs
};

extern print_state st;
// Tests: the state as at start-up.
void reset_print_state();
