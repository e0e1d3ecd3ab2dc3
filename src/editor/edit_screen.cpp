// edit_screen: entering a field (entry actions, field id, undo copy, highlighted label, the
// status words), editing it by its kind, reading the key, and the tail that runs the leave
// actions, gives up document claims and asks the end-of-screen question.
#include "editor/edit_screen.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "editor/draw_layout.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/end_of_screen.h"
#include "editor/field_actions.h"
#include "editor/field_keys.h"
#include "editor/finish_value.h"
#include "form/shared_run.h"

#include <cstring>

void show_field_status(const field_def& f) {
    int section = editor_hooks().section_state(edit_loop().field_id);
    if (section >= 0) {
        put_text(24, 74, "ADDEND", section ? colour_plain : colour_marked);
    } else {
        const char* word = status_word(kind_of(f));
        put_text(24, 74, word ? word : "CHECK ", colour_plain);
    }
    if (edit_loop().from_menu) put_text(24, 10, "MENU", colour_plain);
}

namespace {

// Entering field `i` (not the end of the list). Answers false for a CALC, CALC_ALT or MEMBER
// field, which is only shown: the cursor goes on to the next field.
bool enter_field(int i) {
    auto& s = edit_loop();
    editor_state& e = editor();
    field_def& f = s.fields[i];
    if (e.choice_text_shown) blank_cells(24, 0, 22);
    take_undo_copy(s.fields, i);
    if (i != e.field) e.text_start = 0;
    e.field = i;
    e.choice_text_shown = false;
    put_text(f.lrow, f.lcol, f.label, colour_highlight);

    uint8_t kind = kind_of(f);
    if (kind == CALC || kind == CALC_ALT || kind == MEMBER) {
        if (f.value)
            put_text(f.vrow, f.vcol, f.value, kind == MEMBER ? colour_value : colour_of(f));
        return false;
    }
    show_field_status(f);
    return true;
}

// TEXT, NUMBER, ADJUST and RTEXT: the text field editor over the field's layout, then the
// value finished by kind and stored.
void edit_text_field(field_def& f) {
    editor_state& e = editor();
    const line_editing& t = editor_hooks().text;
    layout_def& l = field_layout(f, edit_loop().layouts);
    t.prepare(l, f.value ? f.value : "");
    t.edit(e.text_start);
    e.text_start = 0;
    size_t width = f.width > 0 ? static_cast<size_t>(f.width) : 0;
    if (width < static_cast<size_t>(edit_line_size)) t.line[width] = 0;
    blank_cells(24, 1, 8);
    finish_value(f, t.line, peek_key());
    if (!f.value) return;
    size_t n = strnlen(t.line, width);
    std::memcpy(f.value, t.line, n);
    f.value[n] = 0;
}

// Every other kind waits for its key with the cursor on its cell; a CHOICE_TEXT head holding
// a text shows it through a layout of the head's width.
void show_choice_field(field_def* fields, int i) {
    auto& s = edit_loop();
    editor_state& e = editor();
    field_def& f = fields[i];
    s.cells = group_cells(fields, i);
    if (kind_of(f) == CHOICE_TEXT && f.value && std::strlen(f.value) >= 2) {
        uint16_t w = f.width > 0 ? static_cast<uint16_t>(f.width) : 0;
        s.choice_layout = layout_def{w, f.vrow, f.vcol, w, w, 0, 0, 0, 0};
        draw_layout_blank(s.choice_layout);
        editor_hooks().text.prepare(s.choice_layout, f.value);
        e.choice_text_shown = true;
    } else {
        set_cursor_shape(0, 7);
    }
    set_cursor(f.vrow, f.vcol);
}

void edit_field(int i) {
    auto& s = edit_loop();
    field_def& f = s.fields[i];
    switch (kind_of(f)) {
    case TEXT:
    case NUMBER:
    case ADJUST:
    case RTEXT:
        s.cells = 0;
        edit_text_field(f);
        break;
    default: show_choice_field(s.fields, i); break;
    }
}

// Keys after which a screen ends without the end-of-screen question.
bool ends_without_question(int key) {
    return key == key_f1 || key == key_shift_f1 || key == key_f4 || key == key_none ||
           key == key_pgup || key == key_pgdn;
}

int start_field() {
    const editor_state& e = editor();
    shared_run_state& run = shared_run();
    int i = 0;
    if (run.remembered_field != -1) {
        i = run.remembered_field;
        run.remembered_field = -1;
    } else if (e.field != -1 && run.remembered_sub != -1) {
        i = run.remembered_sub;
        run.remembered_sub = -1;
    }
    return i;
}

} // namespace

int edit_screen(field_def* fields, layout_def* layouts, int from_menu) {
    auto& s = edit_loop();
    editor_state& e = editor();
    const auto& h = editor_hooks();
    s.fields = fields;
    s.layouts = layouts;
    s.from_menu = from_menu != 0;
    s.editing_screen = true;
    int i = start_field();
    e.field = -1;
    int& key = s.key;
    key = 0;

    for (;;) {
        i = skip_forward(fields, i);
        i = entry_actions(i, key);
        if (i >= 0) show_field_id(i, 10);
        if (i >= 0 && at_end(fields, i)) {
            e.field = i;
            i = -1;
        } else if (i >= 0) {
            if (!enter_field(i)) {
                ++i;
                continue;
            }
            for (;;) {
                edit_field(i);
                key = get_key();
                key_result r = field_key(i, key);
                i = r.field;
                if (r.tail) break;
            }
        }

        // The tail after every key.
        if (e.field >= 0) {
            const field_def& was = fields[e.field];
            put_text(was.lrow, was.lcol, was.label, colour_label);
        }
        i = leave_actions(i, key);
        if (i != e.field) h.release_claims();
        if (i == -2) {
            i = -1;
            key = key_none;
        }
        if (i == -1 && !ends_without_question(key)) i = end_of_screen(key);
        if (i < 0) break;
    }
    s.editing_screen = false;
    return key;
}
