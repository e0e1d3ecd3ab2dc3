// The field editor's key table and the moves it makes: next field (through choice_key for
// choice fields), Tab and Shift-Tab along the value row, the previous field, the keys that
// leave the screen, F2, the calculator, the seams of the document, extraction and draw
// commands, and Alt-A refused when a TEXT field hands it back.
#include "editor/field_keys.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "editor/calculator.h"
#include "editor/choice_key.h"
#include "editor/draw_layout.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "form/shared_run.h"

#include <cstring>

namespace {

enum class key_action : uint8_t {
    next,
    tab,
    back_tab,
    previous,
    stay,
    escape,
    leave,
    menu_return,
    save,
    documents,
    calculate,
    draw_menu,
    extract,
    addendum,
    nothing,
    other,
};

struct key_row {
    uint16_t key;
    key_action action;
    bool clears_message; // first blanks the document message (row 24, columns 50 to 71)
};

constexpr key_row key_table[] = {
    {key_enter, key_action::next, true},
    {key_ctrl_x, key_action::next, true},
    {key_down, key_action::next, true},
    {key_f9, key_action::next, true},
    {key_tab, key_action::tab, true},
    {key_shift_tab, key_action::back_tab, true},
    {key_up, key_action::previous, true},
    {key_ctrl_e, key_action::previous, true},
    {key_f5, key_action::previous, true},
    {key_right, key_action::stay, true},
    {key_ctrl_d, key_action::stay, true},
    {key_f8, key_action::stay, true},
    {key_esc, key_action::escape, true},
    {key_f3, key_action::leave, true},
    {key_f1, key_action::leave, true},
    {key_shift_f1, key_action::leave, true},
    {key_pgup, key_action::leave, true},
    {key_pgdn, key_action::leave, true},
    {key_f10, key_action::leave, true},
    {key_alt_z, key_action::leave, true},
    {key_f4, key_action::menu_return, true},
    {key_f2, key_action::save, true},
    {key_f6, key_action::documents, false},
    {key_alt_equals, key_action::calculate, true},
    {key_alt_o, key_action::draw_menu, false},
    {key_alt_x, key_action::extract, false},
    {key_alt_a, key_action::addendum, true},
    // Scanning and review are commands of the main menu.
    {key_alt_c, key_action::nothing, false},
    {key_alt_e, key_action::nothing, false},
    {key_alt_i, key_action::nothing, false},
    {key_alt_m, key_action::nothing, false},
    {key_alt_r, key_action::nothing, false},
    {key_alt_1, key_action::nothing, false},
    {key_alt_2, key_action::nothing, false},
    {key_alt_3, key_action::nothing, false},
    {key_alt_4, key_action::nothing, false},
    {key_alt_5, key_action::nothing, false},
    {key_alt_6, key_action::nothing, false},
    {key_ctrl_f1, key_action::nothing, false},
    {key_ctrl_f1 + 0x100, key_action::nothing, false},
    {key_ctrl_f1 + 0x200, key_action::nothing, false},
    {key_ctrl_f1 + 0x300, key_action::nothing, false},
    {key_ctrl_f1 + 0x400, key_action::nothing, false},
    {key_ctrl_f1 + 0x500, key_action::nothing, false},
};

constexpr key_row other_key = {0, key_action::other, true};

const key_row& row_of(int key) {
    for (const key_row& r : key_table)
        if (r.key == key) return r;
    return other_key;
}

bool printable(int key) {
    return key >= 32 && key <= 126;
}

// The kinds whose keys go to choice_key.
bool takes_choice_keys(uint8_t kind) {
    return kind == HOT_BOX || kind == CHOICE || kind == CHOICE_TEXT || kind == MEMBER ||
           kind == MENU;
}

bool calc_or_hidden(uint8_t kind) {
    return kind == CALC || kind == CALC_ALT || kind == HIDDEN;
}

// Where the cursor can stop for Tab: not passed over, on the value row of `row`.
bool tab_stop(const field_def& f, int row) {
    return !cursor_skips(kind_of(f)) && f.vrow == row;
}

// After a choice key or a next-field step: the next field the cursor can stop on, or -1 at
// the end of the list.
int onward(int i) {
    const field_def* fields = edit_loop().fields;
    i = skip_forward(fields, i);
    return at_end(fields, i) ? -1 : i;
}

int next_field(int i, int& key) {
    auto& s = edit_loop();
    if (takes_choice_keys(kind_of(s.fields[i]))) {
        i = choice_key(s.fields, s.layouts, i, key, s.cells) + 1;
        if (printable(key)) key = 0;
    } else {
        ++i;
    }
    return onward(i);
}

int other_key_on(int i, int& key) {
    auto& s = edit_loop();
    if (!takes_choice_keys(kind_of(s.fields[i]))) return i; // edited again
    i = choice_key(s.fields, s.layouts, i, key, s.cells);
    if (printable(key)) key = 0;
    return onward(i);
}

// Alt-=: the calculator over the text in the line buffer; its total becomes the value.
void calculate(int i) {
    auto& s = edit_loop();
    field_def& f = s.fields[i];
    if (calculator(editor().text_start) != 1 || !f.value) return;
    const char* line = editor_hooks().calculator.line;
    size_t n = strnlen(line, f.width > 0 ? static_cast<size_t>(f.width) : 0);
    std::memcpy(f.value, line, n);
    f.value[n] = 0;
    if (text_like(kind_of(f))) {
        layout_def& l = field_layout(f, s.layouts);
        draw_layout_blank(l);
        editor_hooks().text.prepare(l, f.value);
    } else {
        put_text(f.vrow, f.vcol, f.value, colour_value);
    }
}

} // namespace

int previous_field(int i, int& key) {
    const field_def* fields = edit_loop().fields;
    if (i == 0) {
        key = key_none;
        return -1;
    }
    int j = i - 1;
    while (j > 0 && cursor_skips(kind_of(fields[j]))) --j;
    if (!calc_or_hidden(kind_of(fields[j]))) return j;
    if (j == 0) {
        key = key_none;
        return -1;
    }
    const int last = editor().stop_count - 1;
    while (j < last && calc_or_hidden(kind_of(fields[j]))) ++j;
    return j;
}

int tab_field(int i) {
    const field_def* fields = edit_loop().fields;
    const int n = field_total(fields);
    for (int step = 1; step < n; ++step) {
        int j = (i + step) % n;
        if (tab_stop(fields[j], fields[i].vrow)) return j;
    }
    return i;
}

int back_tab_field(int i) {
    const field_def* fields = edit_loop().fields;
    const int stop = editor().stop_count;
    int j = i;
    for (int step = 1; step < stop; ++step) {
        j = j == 0 ? stop - 1 : j - 1;
        if (j == i) break;
        if (tab_stop(fields[j], fields[i].vrow)) return j;
    }
    return i;
}

key_result field_key(int i, int& key) {
    auto& s = edit_loop();
    auto& h = editor_hooks();
    const key_row& row = row_of(key);
    key_action action = row.action;
    if (action == key_action::addendum && !text_like(kind_of(s.fields[i])))
        action = key_action::other;
    if (row.clears_message) blank_cells(24, 50, 22);

    switch (action) {
    case key_action::next: return {next_field(i, key), true};
    case key_action::tab: return {tab_field(i), true};
    case key_action::back_tab: return {back_tab_field(i), true};
    case key_action::previous: return {previous_field(i, key), true};
    case key_action::stay:
        editor().text_start = h.text.cursor ? *h.text.cursor : 0;
        return {i, true};
    case key_action::escape:
        shared_run().save_on_exit = false;
        key = key_f3;
        return {-1, true};
    case key_action::leave: return {-1, true};
    case key_action::menu_return: return {s.from_menu ? -1 : i, true};
    case key_action::save:
        save_report_and_addendum();
        blank_cells(24, 0, 22);
        return {i, true};
    case key_action::documents: return {h.apply_document(s.fields, i), true};
    case key_action::calculate: calculate(i); return {i, true};
    case key_action::draw_menu: h.draw_menu(); return {i, false};
    case key_action::extract: h.extract(); return {i, false};
    case key_action::addendum:
        // Alt-A on a TEXT field is the text field editor's own key; handed back, it is refused.
        beep();
        return {i, true};
    case key_action::nothing: return {i, true};
    case key_action::other: break;
    }
    return {other_key_on(i, key), true};
}
