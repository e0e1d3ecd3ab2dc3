// The text field editor lent to other windows: a one-row prompt edited in prompt mode while
// the field under the window keeps its editing state, and the field's text shown again.
#pragma once
#include <cstddef>

// Edits `text` (at most `cap` bytes with its NUL) in a prompt of `width` cells at (row, col)
// until Enter or Esc; Esc leaves it empty.
void text_window_prompt(int row, int col, int width, char* text, size_t cap);

// Shows the edited field's text again from character `from` on.
void redisplay_field_text(int from);
