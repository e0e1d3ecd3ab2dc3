// The simple one-line input of the calculator: insert-mode typing on the first row of a
// layout, the few keys that edit a line, and every other key handed back on the pushback
// stack, as the text field editor does in prompt mode.
#include "editor/calculator_line.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"

#include <algorithm>
#include <cstring>

namespace {

// Cells of the layout's first row, within the screen.
int cells(const layout_def& l) {
    int n = l.screen_len < l.print_len ? l.screen_len : l.print_len;
    return std::clamp(n, 0, std::max(0, 80 - l.col));
}

// Characters the line may hold: the layout's capacity, as far as its first row shows them.
int capacity(const layout_def& l) {
    return std::min({static_cast<int>(l.total), cells(l), edit_line_size - 1});
}

int length() {
    return static_cast<int>(std::strlen(simple_line().line));
}

void draw() {
    auto& s = simple_line();
    int n = cells(s.layout);
    int len = length();
    for (int i = 0; i < n; ++i) {
        if (i < len)
            put_char_at(s.layout.row, s.layout.col + i, static_cast<uint8_t>(s.line[i]),
                        colour_value);
        else
            put_char_at(s.layout.row, s.layout.col + i, '_', colour_input);
    }
    set_cursor(s.layout.row, s.layout.col + std::min(s.cursor, std::max(0, n - 1)));
}

void insert_at_cursor(char c) {
    auto& s = simple_line();
    int len = length();
    if (len >= capacity(s.layout)) {
        beep();
        return;
    }
    std::memmove(s.line + s.cursor + 1, s.line + s.cursor, static_cast<size_t>(len - s.cursor + 1));
    s.line[s.cursor++] = c;
}

void delete_at(int i) {
    auto& s = simple_line();
    int len = length();
    if (i < 0 || i >= len) return;
    std::memmove(s.line + i, s.line + i + 1, static_cast<size_t>(len - i));
}

} // namespace

simple_line_state& simple_line() {
    static simple_line_state s;
    return s;
}

void reset_simple_line() {
    simple_line() = simple_line_state{};
}

line_editing calculator_line_editing() {
    auto& s = simple_line();
    return line_editing{s.line, &s.cursor, simple_line_prepare, simple_line_edit};
}

void simple_line_prepare(const layout_def& layout, const char* text) {
    auto& s = simple_line();
    s.layout = layout;
    s.line[0] = 0;
    if (text) {
        int n = std::min(static_cast<int>(std::strlen(text)), capacity(layout));
        std::memcpy(s.line, text, static_cast<size_t>(n));
        s.line[n] = 0;
    }
    s.cursor = 0;
    draw();
}

void simple_line_edit(int start) {
    auto& s = simple_line();
    s.cursor = std::clamp(start, 0, length());
    for (;;) {
        draw();
        uint16_t k = get_key();
        int len = length();
        if (k >= 32 && k <= 126) {
            insert_at_cursor(static_cast<char>(k));
        } else if (k == key_backspace) {
            if (s.cursor > 0) delete_at(--s.cursor);
        } else if (k == key_del || k == key_ctrl_g) {
            delete_at(s.cursor);
        } else if (k == key_ctrl_y) {
            s.line[0] = 0;
            s.cursor = 0;
        } else if (k == key_home) {
            s.cursor = 0;
        } else if (k == key_end) {
            s.cursor = len;
        } else if (k == key_left && s.cursor > 0) {
            --s.cursor;
        } else if (k == key_right && s.cursor < len) {
            ++s.cursor;
        } else {
            push_key(k);
            return;
        }
    }
}
