// The addendum editor's tab ruler: the default ruler, the ruler in force for a line, ruler
// lines inserted with Alt-I, and Tab to the next left, right or decimal stop.
#pragma once
#include "form/line_pool.h"

#include <cstdint>

inline constexpr int ruler_length = 78;

// 78 characters no_stop (no stop anywhere).
const char* default_ruler();
// The nearest ruler line before line `n` in the current section, or the default ruler.
const char* ruler_in_force(int16_t n);
// Alt-I: a copy of the default ruler as a new line before the current one, made current.
void insert_ruler_line();
// Tab from cursor column `cursor` of the current line (text already in its record).
void tab_to_stop(int cursor);
