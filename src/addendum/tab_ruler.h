// The addendum editor's tab ruler: the default ruler, the ruler in force for a line, ruler
// lines inserted with Alt-I, and Tab to the next left, right or decimal stop.
#pragma once
#include <cstdint>

inline constexpr int ruler_length = 78;
inline constexpr char no_stop = static_cast<char>(249);

// 78 characters 249 (no stop anywhere).
const char* default_ruler();
// The nearest ruler line before line `n` in the current section, or the default ruler.
const char* ruler_in_force(int16_t n);
// Alt-I: a copy of the default ruler as a new line before the current one, made current.
void insert_ruler_line();
// Tab from cursor column `cursor` of the current line (text already in its record).
void tab_to_stop(int cursor);
