// The window stack: saved screen rectangles and cursor positions of up to four pop-up
// windows, so that each can be taken off the screen again in the reverse order.
#pragma once
#include "common/screen.h"

#include <cstdint>

inline constexpr int window_levels = 4;
inline constexpr int window_slot_size = 4000; // a full 80 x 25 screen

struct window_stack {
    uint8_t slot[window_levels][window_slot_size] = {};
    int level = -1; // the top saved level, -1 when empty
    uint8_t cursor_row[window_levels] = {};
    uint8_t cursor_col[window_levels] = {};
};

window_stack& windows();
// Tests: an empty stack.
void reset_window_stack();

// Pushes the rectangle's cells and the cursor; a fifth nested save ends the program.
void save_window(const window_rect& r);
// Pops the top level back into the same rectangle and puts the cursor back.
void restore_window(const window_rect& r);
