// Moving the addendum editor's cursor between lines: Up, Down, PgUp, PgDn, the first and the
// last line, and the start of this or the previous paragraph and of the next.
#pragma once
#include <cstdint>

enum class line_move : uint8_t { up, down, page_up, page_down, first, last, para_up, para_down };

// The move of key `key`; in block mode only Up, Down, PgUp and PgDn (and their Ctrl and
// function-key twins) move. False for a key that does not move.
bool move_of(uint16_t key, bool block_mode, line_move& to);

// Moves the current line and the cursor and redraws the window; `desired` is the cursor's
// column, kept where the move finds no line to go to.
void move_lines(line_move m, int desired);

// Line `n` becomes the current line on text row `row`, the cursor at `col` or its end.
void enter_line_at(int16_t n, int row, int col);
