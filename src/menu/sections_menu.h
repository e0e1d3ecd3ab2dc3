// The "ADDENDUM WRITER SECTIONS" menu: the addendum sections, those holding text marked with
// "*", chosen with the pick list and opened in the addendum editor without any hand-over.
#pragma once
#include "form/line_pool.h"

inline constexpr int section_item_size = 48;

struct sections_menu_state {
    char item[section_count][section_item_size] = {};
    const char* items[section_count + 1] = {};
};

sections_menu_state& sections_menu_data();
// Tests: a fresh state.
void reset_sections_menu();

// Marks the items: "*" as the second character of a section that holds text, else a blank.
void mark_section_items();
// Alt-A of the main menu: the menu again after every section edited, until Esc or F3.
void sections_menu();
