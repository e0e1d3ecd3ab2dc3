// BIOS scrolling and clearing of rectangles (int 10h AH=6/7) on the session's video memory.
#include "platform/session.h"
#include "platform/video.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace plat {
namespace {

// Every cell names its row ('a' + row) and keeps its column as attribute, so a test can
// see which row a cell came from and that no cell changed column.
void fill_rows() {
    uint8_t* v = video_memory();
    for (int r = 0; r < screen_rows; ++r)
        for (int c = 0; c < screen_cols; ++c) {
            v[(r * screen_cols + c) * 2] = static_cast<uint8_t>('a' + r);
            v[(r * screen_cols + c) * 2 + 1] = static_cast<uint8_t>(c);
        }
}

// Column `c` from top to bottom: a row letter per cell, '.' for a blank of attribute 4Eh.
std::string column(int c) {
    std::string s;
    const uint8_t* v = video_memory();
    for (int r = 0; r < screen_rows; ++r) {
        const uint8_t* cell = v + (r * screen_cols + c) * 2;
        if (cell[0] == ' ' && cell[1] == 0x4E)
            s += '.';
        else if (cell[1] == c)
            s += static_cast<char>(cell[0]);
        else
            s += '?';
    }
    return s;
}

const std::string untouched = "abcdefghijklmnopqrstuvwxy";

TEST(BiosScroll, MovesAndClearsOnlyTheRectangle) {
    const struct {
        int left, top, right, bottom, lines;
        std::string inside; // column 20, rows 0-24
    } cases[] = {
        {10, 5, 30, 9, 1, "abcdeghij.klmnopqrstuvwxy"},  // up one
        {10, 5, 30, 9, 2, "abcdehij..klmnopqrstuvwxy"},  // up two
        {10, 5, 30, 9, -2, "abcde..fghklmnopqrstuvwxy"}, // down two
        {10, 5, 30, 9, 0, "abcde.....klmnopqrstuvwxy"},  // 0 clears
        {10, 5, 30, 9, 5, "abcde.....klmnopqrstuvwxy"},  // the whole height clears
        {10, 5, 30, 9, -9, "abcde.....klmnopqrstuvwxy"}, // so does more, downwards
        {10, 5, 30, 9, INT_MIN, "abcde.....klmnopqrstuvwxy"},
        {0, 0, 79, 24, 1, "bcdefghijklmnopqrstuvwxy."},    // the whole screen
        {0, 20, 200, 99, -1, "abcdefghijklmnopqrst.uvwx"}, // clipped to the screen
        {30, 5, 10, 9, 1, untouched},                      // left > right: nothing
    };
    for (const auto& c : cases) {
        reset_private_session();
        fill_rows();
        bios_scroll(c.left, c.top, c.right, c.bottom, c.lines, 0x4E);
        EXPECT_EQ(column(20), c.inside) << c.lines;
        if (c.left > 0) {
            EXPECT_EQ(column(c.left - 1), untouched) << c.lines;
        }
        if (c.right < 79) {
            EXPECT_EQ(column(c.right + 1), untouched) << c.lines;
        }
    }
}

} // namespace
} // namespace plat
