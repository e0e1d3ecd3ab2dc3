// choice_key: hot boxes take any printable key as their value; choice heads select a cell by
// the group's key set, by an apostrophe, a cell digit and a mark, or add one by a shifted
// digit; a CHOICE_TEXT head turns any other key into free text over the group.
#include "editor/choice_key.h"

#include "common/colours.h"
#include "common/common_hooks.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/text.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"

#include <cstring>

namespace {

constexpr char shifted_digits[] = "!@#$%^&*()";
constexpr int max_cells = 9; // a group's cells are numbered by one digit

bool printable(int key) {
    return key >= 32 && key <= 126;
}

void set_cell(field_def& f, int mark) {
    if (!f.value || f.width < 1) return;
    f.value[0] = static_cast<char>(mark);
    f.value[1] = 0;
}

void empty_cell(field_def& f) {
    if (f.value) f.value[0] = 0;
}

void show_char(const field_def& f, char c, int colour) {
    const char t[2] = {c, 0};
    put_text(f.vrow, f.vcol, t, colour);
}

// Every cell emptied, showing "_" or its number.
void empty_group(field_def* fields, int i, int n, bool numbers) {
    for (int c = 0; c < n; ++c) {
        empty_cell(fields[i + c]);
        show_char(fields[i + c], numbers ? static_cast<char>('1' + c) : '_', colour_input);
    }
}

// Every cell as it now holds: its value, or "_" when empty.
void redraw_group(const field_def* fields, int i, int n) {
    for (int c = 0; c < n; ++c) {
        const field_def& f = fields[i + c];
        if (f.value && f.value[0])
            put_text(f.vrow, f.vcol, f.value, colour_value);
        else
            show_char(f, '_', colour_input);
    }
}

// The text area of a CHOICE_TEXT head: from the head's column to the last cell's.
void blank_text_area(const field_def* fields, int i, int n) {
    const field_def& head = fields[i];
    blank_cells(head.vrow, head.vcol, fields[i + n - 1].vcol - head.vcol + 1);
}

int hot_box_key(field_def& f, int i, int key) {
    if (printable(key)) {
        show_char(f, static_cast<char>(key), colour_value);
        set_cell(f, key);
        return i + 1;
    }
    switch (key) {
    case key_ctrl_a:
    case key_ctrl_e:
    case key_ctrl_f:
    case key_enter:
    case key_ctrl_x:
    case key_f5:
    case key_f7:
    case key_f8:
    case key_f9:
    case key_up:
    case key_left:
    case key_right:
    case key_down:
    case key_ctrl_left:
    case key_ctrl_right: return i;
    default: beep(); return i;
    }
}

// The free text of a CHOICE_TEXT head, edited over the head's width; the key that led here
// is its first keystroke unless it only moves the cursor.
void edit_head_text(field_def* fields, int i, int n, int key) {
    field_def& head = fields[i];
    for (int c = 1; c < n; ++c) empty_cell(fields[i + c]);
    if (head.value && std::strlen(head.value) < 2) head.value[0] = 0;
    switch (key) {
    case key_ctrl_d:
    case key_ctrl_s:
    case key_f7:
    case key_f8:
    case key_left:
    case key_right: break;
    default: push_key(static_cast<uint16_t>(key)); break;
    }

    auto& s = edit_loop();
    uint16_t w = head.width > 0 ? static_cast<uint16_t>(head.width) : 0;
    s.choice_layout = layout_def{w, head.vrow, head.vcol, w, w, 0, 0, 0, 0};
    const line_editing& t = editor_hooks().text;
    editor_state& e = editor();
    t.prepare(s.choice_layout, head.value ? head.value : "");
    t.edit(e.text_start);
    e.text_start = 0;
    if (head.value) {
        size_t len = strnlen(t.line, static_cast<size_t>(w));
        std::memcpy(head.value, t.line, len);
        head.value[len] = 0;
    }
    put_text(24, 1, "                    ", colour_input);
    if (!head.value || !head.value[0]) {
        blank_text_area(fields, i, n);
        redraw_group(fields, i, n);
    }
}

int head_key(field_def* fields, int i, int key, int n) {
    field_def& head = fields[i];
    const uint8_t kind = kind_of(head);
    int cell = 0; // from 1
    int mark = 'X';
    if (key == '\'' && kind != MENU) {
        int d = get_key();
        if (d >= '1' && d <= '0' + n) {
            const field_def& c = fields[i + d - '1'];
            set_cursor(c.vrow, c.vcol);
            int typed = get_key();
            if (!printable(typed)) {
                beep();
                return i;
            }
            cell = d - '0';
            mark = typed;
        }
    } else if (key > 0 && key < 256 && head.link < choice_key_entries) {
        const char* set = choice_keys[head.link];
        const char* p = std::strchr(set, key);
        if (p && p - set < n) cell = static_cast<int>(p - set) + 1;
    }

    if (cell) {
        if (kind == CHOICE_TEXT) blank_text_area(fields, i, n);
        empty_group(fields, i, n, false);
        field_def& chosen = fields[i + cell - 1];
        show_char(chosen, static_cast<char>(mark), colour_value);
        set_cell(chosen, mark);
        return i + n;
    }

    const char* shifted = key > 0 && key < 256 ? std::strchr(shifted_digits, key) : nullptr;
    if (kind != MENU && shifted) {
        int k = static_cast<int>(shifted - shifted_digits) + 1;
        if (k <= n) {
            if (kind == CHOICE_TEXT) blank_text_area(fields, i, n);
            show_char(fields[i + k - 1], 'X', colour_value);
            set_cell(fields[i + k - 1], 'X');
            redraw_group(fields, i, n);
        } else {
            beep();
        }
        return i;
    }

    if (kind == CHOICE_TEXT) {
        edit_head_text(fields, i, n, key);
        return i;
    }
    empty_group(fields, i, n, true);
    beep();
    return i;
}

} // namespace

int choice_key(field_def* fields, layout_def* layouts, int i, int key, int cells) {
    (void)layouts; // a head's text is edited through a layout of its own
    field_def& f = fields[i];
    const bool hot_box = kind_of(f) == HOT_BOX;
    int n = hot_box || cells < 1 ? 1 : cells;
    if (n > max_cells) n = max_cells;

    if (key == ' ' || key == '0') {
        if (kind_of(f) == CHOICE_TEXT) blank_text_area(fields, i, n);
        empty_group(fields, i, n, key == '0');
        return i;
    }
    switch (key) {
    case key_alt_h: common_hooks().show_help(edit_loop().help_screen); return i;
    case key_enter:
    case key_ctrl_x:
    case key_f9:
    case key_down: return i;
    default: break;
    }
    if (hot_box) return hot_box_key(f, i, key);
    return head_key(fields, i, key, n);
}
