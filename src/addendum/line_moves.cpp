// Moving the addendum editor's cursor between lines: the keys that move, and Up, Down, PgUp,
// PgDn, the first and last line and the paragraph starts, each keeping the current line's row
// in the window as the editor shows it.
#include "addendum/line_moves.h"

#include "addendum/addendum_editor.h"
#include "common/keys.h"
#include "form/line_pool.h"

#include <algorithm>

namespace {

constexpr int page_lines = 10;

// The keys that move between lines, and whether they also move while a block is shown.
struct move_key {
    uint16_t key;
    line_move to;
    bool in_block;
};
constexpr move_key move_keys[] = {
    {key_up, line_move::up, true},
    {key_ctrl('E'), line_move::up, true},
    {key_f5, line_move::up, true},
    {key_down, line_move::down, true},
    {key_ctrl('X'), line_move::down, true},
    {key_f9, line_move::down, true},
    {key_pgup, line_move::page_up, true},
    {key_ctrl('R'), line_move::page_up, true},
    {key_pgdn, line_move::page_down, true},
    {key_ctrl('C'), line_move::page_down, true},
    {key_ctrl_home, line_move::first, false},
    {key_ctrl_end, line_move::last, false},
    {key_ctrl_pgup, line_move::para_up, false},
    {key_ctrl_pgdn, line_move::para_down, false},
};

int16_t head_line() {
    return pool().head[addendum_editor().section];
}

// Up and Down keep the row in the window; at the first line the cursor goes to its start, at
// the last to its end.
void move_up(int desired) {
    addendum_editor_state& e = addendum_editor();
    const int16_t prev = pool_ref(e.line).prev;
    if (prev == no_line)
        e.col = 0;
    else
        enter_line_at(prev, std::max(e.row - 1, first_text_row), desired);
}

void move_down(int desired) {
    addendum_editor_state& e = addendum_editor();
    const int16_t next = pool_ref(e.line).next;
    if (next == no_line)
        e.col = line_length(e.line);
    else
        enter_line_at(next, std::min(e.row + 1, last_text_row), desired);
}

// PgUp: ten lines back, at the top of the window; to the first line when the window shows it.
void page_up(int desired) {
    addendum_editor_state& e = addendum_editor();
    int16_t n = e.line;
    for (int i = 0; i < page_lines && pool_ref(n).prev != no_line; ++i) n = pool_ref(n).prev;
    int above = 0;
    for (int16_t p = pool_ref(n).prev; p != no_line && above <= pool_lines; p = pool_ref(p).prev)
        ++above;
    if (above <= e.row - first_text_row) n = head_line();
    enter_line_at(n, first_text_row, desired);
}

// PgDn: ten lines on (or to the last), at the top of the window.
void page_down(int desired) {
    int16_t n = addendum_editor().line;
    for (int i = 0; i < page_lines && pool_ref(n).next != no_line; ++i) n = pool_ref(n).next;
    enter_line_at(n, first_text_row, desired);
}

// Ctrl-PgUp: the start of this paragraph, or of the one before when the cursor is at it.
// Answers false when there is none.
bool paragraph_up() {
    addendum_editor_state& e = addendum_editor();
    const int16_t prev = pool_ref(e.line).prev;
    int16_t n = paragraph_start(e.line);
    if (n == e.line && prev != no_line) n = paragraph_start(prev);
    if (n == e.line) return false;
    enter_line_at(n, first_text_row, 0);
    return true;
}

// Ctrl-PgDn: the line after the end of this paragraph (or its last line).
void paragraph_down() {
    int16_t n = addendum_editor().line;
    for (int steps = 0; steps < pool_lines; ++steps) {
        if ((pool_ref(n).flags & line_para_end) || pool_ref(n).next == no_line) break;
        n = pool_ref(n).next;
    }
    if (pool_ref(n).next != no_line) n = pool_ref(n).next;
    enter_line_at(n, first_text_row, 0);
}

} // namespace

void enter_line_at(int16_t n, int row, int col) {
    addendum_editor_state& e = addendum_editor();
    e.line = n;
    e.row = row;
    e.col = std::min(col, line_length(n));
}

bool move_of(uint16_t k, bool block_mode, line_move& to) {
    for (const move_key& m : move_keys) {
        if (m.key != k || (block_mode && !m.in_block)) continue;
        to = m.to;
        return true;
    }
    return false;
}

void move_lines(line_move m, int desired) {
    addendum_editor_state& e = addendum_editor();
    const line_record& r = pool_ref(e.line);
    const bool at_first = r.prev == no_line, at_last = r.next == no_line;
    switch (m) {
    case line_move::up: move_up(desired); break;
    case line_move::down: move_down(desired); break;
    case line_move::page_up:
        if (at_first)
            e.col = desired;
        else
            page_up(desired);
        break;
    case line_move::page_down:
        if (at_last)
            e.col = desired;
        else
            page_down(desired);
        break;
    case line_move::first:
        if (at_first)
            e.col = desired;
        else
            enter_line_at(head_line(), first_text_row, 0);
        break;
    case line_move::last:
        if (at_last)
            e.col = desired;
        else
            enter_line_at(last_in_chain(addendum_editor().line), first_text_row, line_text_max);
        break;
    case line_move::para_up:
        if (!paragraph_up()) e.col = desired;
        break;
    case line_move::para_down:
        if (at_last)
            e.col = desired;
        else
            paragraph_down();
        break;
    }
    redraw_window();
}
