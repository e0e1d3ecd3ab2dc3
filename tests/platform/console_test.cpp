// The console teletype of DOS standard output: CR, LF, BS, BEL, wrapping and scrolling at
// the hardware cursor.
#include "common/screen_text.h"
#include "platform/session.h"
#include "platform/video.h"

#include <gtest/gtest.h>
#include <string>

namespace plat {
namespace {

// The tests set the cursor, send bytes through console_write, then read the cells, attributes and
// cursor back from the emulated screen. That screen and cursor are shared session state, so the
// table-driven tests reset the session before each case to keep one case's text out of the next.
// Where a test needs a prepared cell it writes video memory directly.
std::string row_text(int r, int from, int n) {
    return screen_text::cells(r, from, n);
}

uint8_t attr_at(int r, int c) {
    return screen_text::attr(r, c);
}

TEST(Console, TeletypeAtTheCursor) {
    // A line feed keeps the column: after "A\nB" from column 5 the B stands in column 6 of the
    // next row. The last case shows that other control bytes take a cell each, ESC included,
    // moving the cursor from 5 to 8; its explicit length of 3 keeps the NUL in the text.
    const struct {
        int row, col;
        std::string text;
        int check_row, check_col; // where to read four cells
        const char* cells;
        int end_row, end_col;
    } cases[] = {
        {2, 5, "AB", 2, 5, "AB  ", 2, 7},
        {2, 5, "AB\rC", 2, 0, "C    AB", 2, 1},
        {2, 5, "A\nB", 3, 5, " B  ", 3, 7},
        {2, 5, "AB\bC", 2, 5, "AC  ", 2, 7},
        {2, 5, "AB\b", 2, 5, "AB  ", 2, 6}, // no erase
        {2, 0, "\bX", 2, 0, "X   ", 2, 1},  // not left of column 0
        {3, 78, "XYZ", 3, 78, "XY", 4, 1},  // wraps after column 79
        {3, 78, "XYZ", 4, 0, "Z   ", 4, 1},
        {2, 5, std::string("\x01\x1b\x00", 3), 2, 5, "\x01\x1b", 2, 8},
    };
    for (const auto& c : cases) {
        reset_private_session();
        bios_set_cursor(c.row, c.col);
        console_write(c.text.data(), c.text.size());
        // The expected string also sets how many cells are read, so "XY" reads just columns 78 and
        // 79 and does not run past the row.
        std::string want = c.cells;
        EXPECT_EQ(row_text(c.check_row, c.check_col, static_cast<int>(want.size())), want)
            << c.text;
        int r = 0, col = 0;
        bios_get_cursor(r, col);
        EXPECT_EQ(r, c.end_row) << c.text;
        EXPECT_EQ(col, c.end_col) << c.text;
    }
}

TEST(Console, KeepsTheCellAttribute) {
    // A cell is two bytes, character then attribute, at (row * 80 + column) * 2. The odd byte set
    // here must survive the write of the character.
    video_memory()[(0 * 80 + 0) * 2 + 1] = 0x1E;
    bios_set_cursor(0, 0);
    console_write("Q", 1);
    EXPECT_EQ(row_text(0, 0, 1), "Q");
    EXPECT_EQ(attr_at(0, 0), 0x1E);
}

TEST(Console, ScrollsTheScreenUpPastTheLastRow) {
    // In the first case A is written on row 24 and the line feed lifts it to row 23, leaving the
    // cursor in column 1. In the second, 79 dashes fill columns 0 to 78, A takes 79, and B needs a
    // new row, so it also ends in column 1.
    const struct {
        std::string text;
        const char* row23_ends; // columns 0 and 79 of row 23 afterwards
        char row24_start;
    } cases[] = {
        {"A\n", "A ", ' '},                       // line feed on the last row
        {std::string(79, '-') + "AB", "-A", 'B'}, // wrap after the last cell
    };
    for (const auto& c : cases) {
        reset_private_session();
        // Two markers to follow through the scroll: a character in row 1 that must reach row 0,
        // and an attribute at row 24, column 5, that must reach row 23 even when a dash is written
        // over its cell.
        video_memory()[(1 * 80 + 0) * 2] = 'Q';
        video_memory()[(24 * 80 + 5) * 2 + 1] = 0x1E;
        bios_set_cursor(24, 0);
        console_write(c.text.data(), c.text.size());
        EXPECT_EQ(row_text(0, 0, 1), "Q") << "row 1 moved up";
        EXPECT_EQ(row_text(23, 0, 1) + row_text(23, 79, 1), c.row23_ends);
        EXPECT_EQ(row_text(24, 0, 1), std::string(1, c.row24_start));
        EXPECT_EQ(attr_at(23, 5), 0x1E) << "attributes move with their cells";
        EXPECT_EQ(attr_at(24, 5), 0x07) << "the new row is 07h";
        int r = 0, col = 0;
        bios_get_cursor(r, col);
        EXPECT_EQ(r, 24);
        EXPECT_EQ(col, 1);
    }
}

TEST(Console, BellRingsAndDrawsNothing) {
    bios_set_cursor(4, 4);
    // Compared with the count before, because this test does not reset the session.
    uint32_t before = session().bells;
    console_write("\a", 1);
    EXPECT_EQ(session().bells, before + 1);
    EXPECT_EQ(row_text(4, 4, 1), " ");
    int r = 0, c = 0;
    bios_get_cursor(r, c);
    EXPECT_EQ(c, 4);
}

} // namespace
} // namespace plat
