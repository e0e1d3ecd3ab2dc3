// Where the addendum editor's window stands on the screen: the addendum editor draws it, the
// text field editor writes the column, the tab fill and the ruler being edited on it, and the
// document commands their number list on its bottom row.
#pragma once
#include "common/screen.h"

inline constexpr window_rect addendum_rect = {12, 0, 24, 79};
inline constexpr int ruler_row = addendum_rect.top + 1;        // 13
inline constexpr int first_text_row = addendum_rect.top + 2;   // 14
inline constexpr int last_text_row = addendum_rect.bottom - 1; // 23
inline constexpr int text_rows = last_text_row - first_text_row + 1;
inline constexpr int text_col = addendum_rect.left + 1; // text starts here
inline constexpr int marker_col = addendum_rect.right;  // 79
inline constexpr int row_cells = 78;                    // text cells of a row
