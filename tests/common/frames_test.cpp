// Frames, dividers and boxes: the characters, their extent, the shadow and the title.
#include "common/frames.h"

#include "screen_fixture.h"

namespace {

using Frames = ScreenTest;

TEST_F(Frames, FrameCornersEdgesAndSides) {
    draw_frame(window_rect{2, 10, 5, 14});
    const uint8_t a = colour_attribute(3);
    EXPECT_EQ(std::string("\xDA\xC4\xC4\xC4\xBF"), text(2, 10, 5));
    EXPECT_EQ(std::string("\xB3   \xB3"), text(3, 10, 5));
    EXPECT_EQ(std::string("\xB3   \xB3"), text(4, 10, 5));
    EXPECT_EQ(std::string("\xC0\xC4\xC4\xC4\xD9"), text(5, 10, 5));
    EXPECT_EQ(a, attr(2, 10));
    EXPECT_EQ(a, attr(4, 14));
    EXPECT_EQ(0x07, attr(3, 12)); // the inside is not touched
}

TEST_F(Frames, AllZeroFrameDrawsNothing) {
    draw_frame(window_rect{0, 0, 0, 0});
    EXPECT_EQ(' ', ch(0, 0));
    EXPECT_EQ(0x07, attr(0, 0));
    draw_frame(window_rect{0, 0, 0, 1}); // only all four zero means none
    EXPECT_EQ(std::string("\xC0\xD9"), text(0, 0, 2));
}

TEST_F(Frames, DividerLengths) {
    struct {
        divider d;
        int first_row, first_col, cells;
        int drow, dcol; // step along the line
        const char* line;
    } cases[] = {
        {{5, 10, 1, 6}, 5, 10, 7, 0, 1, "\xC3\xC4\xC4\xC4\xC4\xC4\xB4"},
        {{5, 10, 1, 1}, 5, 10, 2, 0, 1, "\xC3\xB4"},
        {{5, 10, 2, 6}, 5, 10, 6, 1, 0, "\xC2\xB3\xB3\xB3\xB3\xC1"},
        {{5, 10, 0, 2}, 5, 10, 2, 1, 0, "\xC2\xC1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        plat::reset_private_session();
        draw_divider(c.d);
        std::string got;
        for (int i = 0; i <= c.cells; ++i)
            got += static_cast<char>(ch(c.first_row + i * c.drow, c.first_col + i * c.dcol));
        EXPECT_EQ(std::string(c.line) + " ", got); // and the cell after the end is untouched
        EXPECT_EQ(colour_attribute(3), attr(c.first_row, c.first_col));
    }
}

TEST_F(Frames, ShadowAttributeFormula) {
    struct {
        uint8_t a, shadow;
    } cases[] = {
        {0x1E, 0x61},               // nibbles swapped
        {0x0C, 0x40}, {0x7F, 0x77}, // top bit cleared
        {0x9E, 0x79},               // high nibble 7, low nibble a's high nibble
        {0xCE, 0x7C}, {0x80, 0x78}, {0xFF, 0x7F},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shadow, shadow_attribute(c.a)) << int(c.a);
}

TEST_F(Frames, BoxIsClearedFramedAndShadowed) {
    fill_pattern();
    draw_box(10, 5, 30, 9, "", 2);
    const uint8_t a = colour_attribute(2);
    EXPECT_EQ(0xDA, ch(5, 10));
    EXPECT_EQ(0xD9, ch(9, 30));
    EXPECT_TRUE(ch(7, 20) == ' ' && attr(7, 20) == a);
    const uint8_t s = shadow_attribute(colour_attribute(3));
    for (int c = 11; c <= 31; ++c) ASSERT_TRUE(ch(10, c) == ' ' && attr(10, c) == s) << c;
    for (int r = 6; r <= 10; ++r) ASSERT_TRUE(ch(r, 31) == ' ' && attr(r, 31) == s) << r;
    EXPECT_NE(' ', ch(10, 10)); // the shadow starts one column in
    EXPECT_NE(' ', ch(5, 31));  // and one row down
    EXPECT_NE(' ', ch(11, 31));
}

TEST_F(Frames, NoShadowAtTheBottomRowOrTheRightColumn) {
    struct {
        int left, top, right, bottom;
        int probe_row, probe_col; // where a shadow would fall
    } cases[] = {{10, 20, 30, 24, 22, 31}, {60, 5, 79, 9, 10, 70}, {10, 5, 78, 23, 24, 79}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        fill_pattern();
        draw_box(c.left, c.top, c.right, c.bottom, "", 2);
        bool shadowed = c.bottom < 24 && c.right < 79;
        EXPECT_EQ(shadowed, ch(c.probe_row, c.probe_col) == ' ');
    }
}

TEST_F(Frames, TitleCentring) {
    struct {
        int left, right;
        const char* title;
        int row, col; // where the title starts
    } cases[] = {
        {10, 29, "ABCD", 6, 18},         // 10 + 16 / 2
        {10, 30, "ABCD", 6, 18},         // 10 + 17 / 2
        {10, 19, "ABCDEFGHIJKLM", 6, 9}, // 10 + (-3) / 2, rounding toward zero
        // Column 4 - 10 = -6 taken as 8 bits: 250 cells on from row 6.
        {4, 9, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 9, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        plat::reset_private_session();
        draw_box(c.left, 5, c.right, 9, c.title, 2);
        EXPECT_EQ(c.title[0], ch(c.row, c.col));
        EXPECT_EQ(colour_attribute(0), attr(c.row, c.col));
    }
}

} // namespace
