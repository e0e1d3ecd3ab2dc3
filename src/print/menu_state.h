// State of the print menus: the single-page states of letters A and C, the report sizes the
// information screen shows, the test flags of the diagnostic keys, and the last values of the
// progress line.
#pragma once
#include "print/pak_table.h"

#include <cstdint>

inline constexpr int menu_page_letters = 26; // 'A' to 'Z' on one single-page menu screen

// The single-page menu of one PAK: which blocks are listed under which letter on which
// screen, which are selected, and which a single-page run prints.
struct single_page_state {
    char shown[pak_blocks_max] = {};      // the letter a block is listed under, 0 = hidden
    uint8_t shownpg[pak_blocks_max] = {}; // the screen (from 1) a listed block is on
    uint8_t selected[pak_blocks_max] = {};
    uint8_t block[pak_blocks_max] = {}; // printed by a run: 1 for hidden blocks, else selected
    char menuend = 0;                   // the last letter on the current screen
    int last_block = -1;                // index of the PAK's last block
    int num_shown = 0;                  // listed (not hidden) blocks
    int page = 1;                       // the current screen, from 1
    int ablock = 0;                     // the block listed as 'A' on the current screen
    int maxpage = 1;
};

struct print_menus_state {
    single_page_state spage[2]; // 0: the pages of letter A's PAK, 1: of letter C's
    long report_filesize = -1;
    long reportaw_filesize = -1;
    bool test_flag = false; // Alt-5; nothing reads it
    bool x_flag = false;    // Alt-6; "X" on the status line
    char progress_copy = '1';
    char progress_copies = '1';
    char progress_letter = ' ';
};

print_menus_state& print_menus();
// p_init and tests: both single-page states cleared, the flags and figures as at start-up.
void reset_print_menus();
