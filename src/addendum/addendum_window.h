// The addendum editor's window over the lower half of the screen: its frame and fixed texts,
// the ruler row, the ten text rows with each line's right-margin marker, and the counters on
// the top row.
#pragma once
#include "form/addendum_area.h"

#include <cstdint>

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
