// Readers for the editor's end-to-end tests: the cells, attributes and cursor of a snapshot
// by screen position, and a saved report's values by field id.
#pragma once
#include "e2e_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2e {

// The cells of one snapshot row, each the UTF-8 text of its glyph.
inline std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    for (size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        cells.push_back(line.substr(i, n));
        i += n;
    }
    return cells;
}

// `n` cells of row `r` of snapshot `snap` from column `c`.
inline std::string text_at(const demo_setup& d, const std::string& snap, int r, int c, int n) {
    std::vector<std::string> cells = cells_of(d.row(snap, r));
    std::string out;
    for (int i = c; i < c + n; ++i)
        out += i < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(i)] : " ";
    return out;
}

// The column at which `text` begins on row `r` of snapshot `snap`; -1 when it is not there.
inline int column_of(const demo_setup& d, const std::string& snap, int r, const std::string& text) {
    std::string line = d.row(snap, r);
    size_t at = line.find(text);
    if (at == std::string::npos) return -1;
    return static_cast<int>(cells_of(line.substr(0, at)).size());
}

// The attribute byte of the cell at (r, c) of snapshot `snap`.
inline int attr_at(const demo_setup& d, const std::string& snap, int r, int c) {
    std::istringstream in(read_file(d.snaps / (snap + ".attr")));
    std::string line;
    for (int i = 0; i <= r && std::getline(in, line); ++i) {
    }
    if (line.size() < static_cast<size_t>(2 * c + 2)) return -1;
    return static_cast<int>(
        std::strtol(line.substr(static_cast<size_t>(2 * c), 2).c_str(), nullptr, 16));
}

// Cursor row and column and the bells rung since the previous snapshot.
struct cursor_state {
    int row = -1, col = -1, bells = -1;
};

inline cursor_state cursor_of(const demo_setup& d, const std::string& snap) {
    cursor_state s;
    int first = 0, last = 0;
    std::string text = read_file(d.snaps / (snap + ".cur"));
    std::sscanf(text.c_str(), "%d %d %d %d %d", &s.row, &s.col, &first, &last, &s.bells);
    return s;
}

// "row col", for comparisons that print readably.
inline std::string at_of(const demo_setup& d, const std::string& snap) {
    cursor_state s = cursor_of(d, snap);
    return std::to_string(s.row) + " " + std::to_string(s.col);
}

// The value of field `id` ("E-1-17") in the saved report `file`; "<missing>" when the file
// or the value is not there. Values follow the 128-byte header and its end mark, each ended
// by a NUL, screen after screen in table order.
inline std::string field_value(const fs::path& file, const std::string& id) {
    struct first {
        const char* screen;
        int index;
    };
    static const first firsts[] = {{"A-1", 0},  {"B-1", 6},   {"B-2", 10},  {"C-1", 15},
                                   {"C-2", 21}, {"D-1", 27},  {"E-1", 34},  {"F-1", 69},
                                   {"G-1", 86}, {"G-2", 129}, {"G-3", 172}, {"H-1", 215}};
    int index = -1;
    for (const first& f : firsts)
        if (id.compare(0, 4, std::string(f.screen) + "-") == 0)
            index = f.index + std::atoi(id.c_str() + 4) - 1;
    if (index < 0 || !fs::exists(file)) return "<missing>";
    std::string bytes = read_file(file);
    size_t p = 129;
    for (int i = 0; i < index && p < bytes.size(); ++i) {
        size_t nul = bytes.find('\0', p);
        p = nul == std::string::npos ? bytes.size() : nul + 1;
    }
    size_t nul = bytes.find('\0', p);
    if (p >= bytes.size() || nul == std::string::npos) return "<missing>";
    return bytes.substr(p, nul - p);
}

} // namespace e2e
