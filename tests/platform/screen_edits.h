// Random edits of a screen for renderer tests: a screen like the programs draw (a frame, rows
// of text with underscores and a marker in the last column, a status row) and the changes
// they make to it: typing and deleting inside a row, blocks of rows scrolled, far single
// cells, rewritten rows, rectangles of one cell, the bottom-right cell, the cursor, runs of
// typing with a counter far from the cursor.
#pragma once
#include "platform/renderer.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace plat::testing_screen {

// A screen like the programs draw: a frame, rows of text with underscores and a marker in
// the last column, a status row; and the edits they make.
struct model {
    uint8_t cells[video_bytes];
    int row = 0, col = 0, first = 0, last = 7;
    int typing = 0; // frames left of a run of typing with a counter
    int counter_r = 0, counter_c = 0, count = 0;
    std::mt19937 rng;
    explicit model(unsigned seed) : rng(seed) {
        for (int r = 0; r < screen_rows; ++r)
            for (int c = 0; c < screen_cols; ++c) put(r, c, ' ', 0x17);
        for (int c = 0; c < screen_cols; ++c) put(12, c, 0xC4, 0x13);
        for (int r = 13; r < 24; ++r) text_row(r);
        for (int c = 0; c < screen_cols; ++c) put(24, c, ' ', 0x70);
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    uint8_t& ch(int r, int c) { return cells[(r * screen_cols + c) * 2]; }
    uint8_t& at(int r, int c) { return cells[(r * screen_cols + c) * 2 + 1]; }
    void put(int r, int c, uint8_t x, uint8_t a) {
        ch(r, c) = x;
        at(r, c) = a;
    }
    uint8_t any_char() {
        static const uint8_t odd[] = {0x00, 0xFF, 0x01, 0xC4, 0xB3, 0xDA, 0xF9, '_', ' ', 0x82};
        return pick(0, 3) == 0 ? odd[pick(0, 9)] : static_cast<uint8_t>(pick('a', 'z'));
    }
    uint8_t any_attr() {
        static const uint8_t palette[] = {0x17, 0x1F, 0x1B, 0x13, 0x70, 0x4E, 0x07, 0x9F};
        return pick(0, 5) == 0 ? static_cast<uint8_t>(pick(0, 255)) : palette[pick(0, 7)];
    }
    void text_row(int r) {
        const int len = pick(0, 78);
        for (int c = 0; c < 79; ++c)
            c < len ? put(r, c, static_cast<uint8_t>(pick('a', 'z')), 0x1F) : put(r, c, '_', 0x1B);
        put(r, 79, pick(0, 1) ? 0xB3 : '<', 0x13);
    }
    // A character typed at the cursor, which moves on, and a column counter far from it
    // that counts each key (its tens digit now and then).
    void type_key() {
        const int r = std::min(row, 24);
        put(r, col, any_char(), pick(0, 5) ? 0x1F : any_attr());
        if (++col == screen_cols) col = 0, row = r == 24 ? 13 : r + 1;
        ++count;
        put(counter_r, counter_c, static_cast<uint8_t>('0' + count % 10), 0x17);
        if (counter_c > 0)
            put(counter_r, counter_c - 1, static_cast<uint8_t>('0' + count / 10 % 10), 0x17);
        first = 6;
        last = 7;
        --typing;
    }
    void edit() {
        if (typing > 0) return type_key();
        switch (pick(0, 12)) {
        case 0:
        case 1: { // a character typed into the middle of a row's field
            const int r = pick(0, 24), x0 = pick(0, 70), x1 = pick(x0 + 3, 79), p = pick(x0, x1);
            for (int c = x1; c > p; --c) put(r, c, ch(r, c - 1), at(r, c - 1));
            put(r, p, any_char(), pick(0, 2) ? at(r, p) : any_attr());
            break;
        }
        case 2: { // characters deleted from the middle of a field
            const int r = pick(0, 24), x0 = pick(0, 70), x1 = pick(x0 + 3, 79), p = pick(x0, x1);
            const int n = pick(1, 4);
            for (int c = p; c <= x1; ++c)
                c + n <= x1 ? put(r, c, ch(r, c + n), at(r, c + n)) : put(r, c, '_', 0x1B);
            break;
        }
        case 3:
        case 4: { // a block of rows scrolled, new rows coming in
            const int t = pick(0, 23), b = pick(t + 1, 24), n = pick(1, std::min(4, b - t));
            const bool down = pick(0, 1);
            uint8_t copy[video_bytes];
            std::memcpy(copy, cells, sizeof copy);
            for (int r = t; r <= b; ++r) {
                const int from = down ? r - n : r + n;
                if (from < t || from > b)
                    text_row(r);
                else
                    std::memcpy(&ch(r, 0), &copy[from * screen_cols * 2], screen_cols * 2);
            }
            break;
        }
        case 5:
        case 6: // a small change far from the cursor (a counter)
            put(pick(0, 24), pick(0, 79), static_cast<uint8_t>(pick('0', '9')), any_attr());
            break;
        case 7: { // a row written again
            const int r = pick(0, 24);
            pick(0, 1) ? text_row(r) : (void)0;
            for (int c = 0; c < screen_cols && pick(0, 3); ++c) put(r, c, any_char(), any_attr());
            break;
        }
        case 8: { // a rectangle of one cell (cleared windows, lines)
            const int t = pick(0, 24), b = pick(t, 24), l = pick(0, 79), rt = pick(l, 79);
            const uint8_t x = pick(0, 1) ? ' ' : any_char(), a = any_attr();
            for (int r = t; r <= b; ++r)
                for (int c = l; c <= rt; ++c) put(r, c, x, a);
            break;
        }
        case 9: put(24, 79, any_char(), any_attr()); break; // the bottom-right cell
        case 10:                                            // the cursor
            row = pick(0, 25);
            col = pick(0, 79);
            first = pick(0, 3) == 0 ? 15 : pick(0, 1) ? 0 : 6;
            last = first == 15 ? 0 : 7;
            break;
        case 11: // a run of typing, with a counter elsewhere
            typing = pick(5, 40);
            counter_r = pick(0, 24);
            counter_c = pick(0, 79);
            row = pick(0, 24);
            col = pick(0, 79);
            break;
        default:
            if (pick(0, 20) == 0)
                for (int i = 0; i < video_bytes; i += 2)
                    cells[i] = any_char(), cells[i + 1] = any_attr();
            break;
        }
    }
    screen_view view(bool mono) const { return {cells, row, col, first, last, mono}; }
};

} // namespace plat::testing_screen
