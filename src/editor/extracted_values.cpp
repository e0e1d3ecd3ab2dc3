// A value taken into a field as if typed and left with Enter (undo copy, value, field
// actions, the field redrawn when its screen is on show), and the way back to the editor's
// own place with the page drawn again.
#include "editor/extracted_values.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "editor/draw_layout.h"
#include "editor/edit_loop.h"
#include "editor/edit_screen.h"
#include "editor/editor_hooks.h"
#include "editor/field_actions.h"
#include "editor/field_helpers.h"
#include "editor/screen_prep.h"
#include "form/lookups.h"

#include <cstdio>
#include <cstring>

namespace {

// The head of the choice group that field `k` belongs to, or `k` itself.
int group_head(const field_def* fields, int k) {
    for (int h = k; h >= 0; --h) {
        // Walking back over MEMBER fields, the nearest head counts only if its group reaches `k`:
        // a head at 4 with 3 cells covers 4 to 6, so 6 answers 4. A head answers itself.
        if (choice_head(kind_of(fields[h]))) return h + group_cells(fields, h) > k ? h : k;
        if (kind_of(fields[h]) != MEMBER) return k;
    }
    return k;
}

void redraw_value(field_def* fields, int k, layout_def* layouts) {
    const field_def& f = fields[k];
    const uint8_t kind = kind_of(f);
    if (kind == HIDDEN) return;
    if ((kind == TEXT || kind == RTEXT) && f.link) {
        layout_def& l = field_layout(f, layouts);
        draw_layout_blank(l);
        editor_hooks().draw_text_field(l, f.value ? f.value : "");
        return;
    }
    // An empty value comes here too and leaves just the underscore.
    if (kind == CHOICE_TEXT && f.value && std::strlen(f.value) < 2) {
        // A cell that holds a mark, not a text: one underscore.
        put_char_at(f.vrow, f.vcol, '_',
                    colour_of(f) == colour_input ? colour_value : colour_of(f));
        if (f.value[0])
            put_text(f.vrow, f.vcol, f.value,
                     colour_of(f) == colour_input ? colour_value : colour_of(f));
        return;
    }
    if (kind == CALC || kind == CALC_ALT) {
        set_write_position(f.vrow, f.vcol);
        // Underscores cover the full width first, so a shorter result leaves no characters of the
        // old one behind.
        repeat_char(f.width, '_', colour_value);
        if (f.value) put_text(f.vrow, f.vcol, f.value, colour_value);
        return;
    }
    redraw_field(f);
}

} // namespace

editor_place keep_editor_place() {
    const editor_state& e = editor();
    editor_place p;
    p.page_letter = e.page_letter;
    p.screen_number = e.screen_number;
    p.field = e.field;
    std::memcpy(p.undo_text, e.undo_text, sizeof p.undo_text);
    std::memcpy(p.undo_cells, e.undo_cells, sizeof p.undo_cells);
    p.undo_cell_count = e.undo_cell_count;
    return p;
}

void take_value_as_entered(int screen, int k, const char* text, bool shown) {
    if (screen < 0 || screen >= screen_count) return;
    screen_def& s = screen_table()[screen];
    field_def* fields = s.fields;
    if (k < 0 || k >= field_total(fields)) return;
    field_def& f = fields[k];
    editor_state& e = editor();
    // The leave actions pick their rows by the editor's letter, screen number and field, so these
    // are set before the actions run; the rows count screens from 0, hence the minus one.
    e.page_letter = s.letter;
    e.screen_number = screen_number(screen) - 1;
    e.field = k;
    e.screen_output = shown;
    // Must come before the value is stored, or field_changed would have no old value to compare
    // with.
    take_undo_copy(fields, group_head(fields, k));
    if (f.value && f.width > 0)
        std::snprintf(f.value, static_cast<size_t>(f.width) + 1, "%s", text ? text : "");
    // The next field is passed as the one Enter leads to; the answer is dropped because no cursor
    // moves here.
    leave_actions(k + 1, key_enter);
    if (shown) redraw_value(fields, k, s.layouts);
    e.screen_output = true;
}

void back_to_place(const editor_place& p, bool redraw) {
    editor_state& e = editor();
    e.page_letter = p.page_letter;
    e.screen_number = p.screen_number;
    e.field = p.field;
    // Put back rather than taken anew, so field_changed still compares with the value from when
    // the field was entered.
    std::memcpy(e.undo_text, p.undo_text, sizeof e.undo_text);
    std::memcpy(e.undo_cells, p.undo_cells, sizeof e.undo_cells);
    e.undo_cell_count = p.undo_cell_count;
    e.screen_output = true;
    if (!redraw) return;
    const int screen = screen_index(p.page_letter, p.screen_number + 1);
    if (screen < 0) return;
    draw_screen(screen);
    field_def* fields = screen_table()[screen].fields;
    // Field -1 and the end record's index, which edit_screen sets at the end of the list, have no
    // label to highlight.
    if (p.field < 0 || p.field >= field_total(fields)) return;
    const field_def& f = fields[p.field];
    put_text(f.lrow, f.lcol, f.label, colour_highlight);
    // Comes before the status words, which are chosen by the field id stored here.
    show_field_id(p.field, 10);
    show_field_status(f);
}
