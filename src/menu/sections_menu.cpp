// The sections menu: its items marked by whether each section holds text, the chosen
// section made the current field's, and the section opened in the addendum editor.
#include "menu/sections_menu.h"

#include "addendum/section_entry.h"
#include "form/lookups.h"
#include "menu/menu_hooks.h"
#include "menu/pick_list.h"
#include "text/edit_text.h"
#include "text/text_state.h"

#include <cstdio>

namespace {

int item_count() {
    int n = 0;
    while (n < section_count && section_table[n].name[0]) ++n;
    return n;
}

} // namespace

sections_menu_state& sections_menu_data() {
    static sections_menu_state s;
    return s;
}

void reset_sections_menu() {
    sections_menu_data() = sections_menu_state{};
}

void mark_section_items() {
    sections_menu_state& s = sections_menu_data();
    const int n = item_count();
    for (int i = 0; i < n; ++i) {
        std::snprintf(s.item[i], sizeof s.item[i], "%s", section_table[i].menu_text);
        if (s.item[i][0] && s.item[i][1]) s.item[i][1] = section_holds_text(i) ? '*' : ' ';
        s.items[i] = s.item[i];
    }
    s.items[n] = nullptr;
}

void sections_menu() {
    sections_menu_state& s = sections_menu_data();
    int chosen = 0;
    for (;;) {
        mark_section_items();
        const int k = pick_list(18, 4, 62, 18, "ADDENDUM WRITER SECTIONS", s.items, chosen);
        if (k < 0) return;
        chosen = k;
        // Sections "1" and "2" belong to no field.
        const char* name = find_field(section_table[k].name) ? section_table[k].name : "";
        set_text_field(name, text_editor().help_screen);
        menu_hooks().select_field(name);
        text_editor().line[0] = 0;
        enter_section(text_editor().line, k, entry_from_menu);
    }
}
