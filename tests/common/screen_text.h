// Readers of the 80x25 screen for tests: a cell's character and attribute, a run of cells as
// text, and a whole row without its trailing blanks.
#pragma once
#include "platform/video.h"

#include <cstdint>
#include <string>

namespace screen_text {

inline uint8_t ch(int row, int col) {
    return plat::video_memory()[(row * 80 + col) * 2];
}
inline uint8_t attr(int row, int col) {
    return plat::video_memory()[(row * 80 + col) * 2 + 1];
}
// The characters of `n` cells of row `row` from column `col`.
inline std::string cells(int row, int col, int n) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(ch(row, c));
    return s;
}
// Row `r` without its trailing blanks (and NULs, which a never-drawn cell holds).
inline std::string row(int r) {
    std::string s = cells(r, 0, 80);
    while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
    return s;
}
inline void clear_row(int r) {
    for (int c = 0; c < 80; ++c) plat::video_memory()[(r * 80 + c) * 2] = ' ';
}

} // namespace screen_text
