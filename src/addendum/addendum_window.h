// The addendum editor's window over the lower half of the screen: its frame and fixed texts,
// the ruler row, the ten text rows with each line's right-margin marker, and the counters on
// the top row.
#pragma once
#include "common/screen.h"

#include <cstdint>

inline constexpr window_rect addendum_rect = {12, 0, 24, 79};
inline constexpr int ruler_row = addendum_rect.top + 1;        // 13
inline constexpr int first_text_row = addendum_rect.top + 2;   // 14
inline constexpr int last_text_row = addendum_rect.bottom - 1; // 23
inline constexpr int text_rows = last_text_row - first_text_row + 1;
inline constexpr int text_col = addendum_rect.left + 1; // text starts here
inline constexpr int marker_col = addendum_rect.right;  // 79
inline constexpr int row_cells = 78;

// The frame with " ADDENDUM " and " <F3>,<ESC> RETURN TO FORM ", the inside cleared.
void draw_addendum_window();
// Line `n` on text row `row`: its text (what a shown block holds highlighted), the underscore
// fill and its marker.
void draw_line_row(int row, int16_t n);
// A row below the section's last line: blanks and the plain border.
void draw_empty_row(int row);
// The right-margin marker of line `n` on `row`.
void draw_marker(int row, int16_t n);
// The ruler row: 78 characters of `ruler`.
void show_ruler_row(const char* ruler);
// "Remaining Lines: %3d" on the top row.
void show_remaining(int count);
