// The main print menu's table: for each letter A to I whether it is offered, its title, the
// path of its PAK file and the printer entry that fits the PAK's first block.
#pragma once
#include "print/pak_lines.h"

#include <cstdint>

inline constexpr int menu_letters = 9; // A to I
inline constexpr int menu_title_size = 128;
inline constexpr int16_t mark_no_printer = -902;
inline constexpr int16_t mark_single_page = -901;

struct menu_entry {
    bool offered = false;
    bool has_pak = false;
    char title[menu_title_size] = {};
    char path[pak_path_size] = {};
    int16_t printer = 0; // 1 to the printer count, mark_no_printer or mark_single_page
};

struct menu_table_state {
    menu_entry entry[menu_letters];
};

menu_table_state& menu_table();
// Tests and the end of a report's menu loop: no letter offered.
void free_menu_table();

// Fills the table from the PAK files of the PAK directory; no PAK for letter A ends the
// program.
void build_menu_table();
// The entry of a letter 'A' to 'I', or null.
const menu_entry* menu_letter_entry(int letter);
// The highest offered letter ('A' when the table is empty).
char last_offered_letter();
