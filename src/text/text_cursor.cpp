// Cursor moves over the runs: the cells recorded by the flow say where every index stands,
// so a move is a walk over the indices that compares rows and columns.
#include "text/text_cursor.h"

#include "text/text_flow.h"
#include "text/text_state.h"

#include <cstring>

namespace {

int text_length() {
    return static_cast<int>(std::strlen(text_editor().line));
}

// The furthest index the cursor may stand on: the end of the text, or the first index past
// the last run.
int cursor_limit() {
    return shown_end();
}

bool move_to(int index) {
    text_editor_state& t = text_editor();
    if (index == t.cursor) return false;
    t.cursor = index;
    place_cursor();
    return true;
}

} // namespace

bool cursor_right() {
    const text_editor_state& t = text_editor();
    if (t.cursor >= text_length() || t.cursor >= cursor_limit()) return false;
    return move_to(t.cursor + 1);
}

bool cursor_left() {
    const text_editor_state& t = text_editor();
    if (t.cursor <= 0) return false;
    return move_to(t.cursor - 1);
}

bool cursor_up() {
    const text_editor_state& t = text_editor();
    if (t.cursor <= 0) return false;
    const int row = t.cursor_row, col = t.cursor_col;
    int i = t.cursor;
    while (i > 0) {
        --i;
        const text_place& p = t.place[i];
        if (p.row >= row) continue;
        // On the row above: the same or a smaller column, or that row's first character.
        if (p.col <= col || i == 0 || t.place[i - 1].row != p.row) break;
    }
    return move_to(i);
}

bool cursor_down() {
    const text_editor_state& t = text_editor();
    const int limit = cursor_limit();
    const int len = text_length() < limit ? text_length() : limit;
    const int row = t.cursor_row, col = t.cursor_col;
    int i = t.cursor;
    while (i < len && t.place[i].row <= row) ++i;
    if (i >= len) return false; // no character on a later row
    const int below = t.place[i].row;
    while (t.place[i].col < col && i + 1 <= len && t.place[i + 1].row == below &&
           t.place[i + 1].run != no_run)
        ++i;
    return move_to(i);
}

bool word_left() {
    const text_editor_state& t = text_editor();
    int i = t.cursor;
    if (i <= 0) return false;
    while (i > 0 && t.line[i - 1] == ' ') --i;
    while (i > 0 && t.line[i - 1] != ' ') --i;
    move_to(i);
    return true;
}

bool word_right() {
    const text_editor_state& t = text_editor();
    const int len = text_length();
    int i = t.cursor;
    if (i >= len) return false;
    while (i < len && t.line[i] != ' ') ++i;
    while (i < len && t.line[i] == ' ') ++i;
    const int limit = cursor_limit();
    move_to(i < limit ? i : limit);
    return true;
}

void cursor_home() {
    move_to(0);
}

void cursor_end() {
    const int len = text_length();
    const int limit = cursor_limit();
    move_to(len < limit ? len : limit);
}

void move_cursor_to(int index) {
    const int len = text_length();
    const int limit = cursor_limit();
    int i = index < 0 ? 0 : index;
    if (i > len) i = len;
    if (i > limit) i = limit;
    text_editor().cursor = i;
    place_cursor();
}
