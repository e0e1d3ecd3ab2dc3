// The cell writer: texts, characters, the write position, clearing and colour lookup.
#include "screen_fixture.h"

#include <cstring>
#include <vector>

namespace {

// Checks what the cell-writing calls leave in video memory, read back as characters and
// attributes, and where they leave the write position and the hardware cursor. Bytes that go to
// standard output instead of the screen pass through capture_output, which SetUp installs, and
// collect in captured. That string is shared by the tests, so SetUp empties it before each one.
// The last test moves from the fallback colours to a launcher block's own table.
std::string captured;
void capture_output(const char* data, size_t n) {
    captured.append(data, n);
}

struct CellWriter : ScreenTest {
    void SetUp() override {
        ScreenTest::SetUp();
        captured.clear();
        screen().standard_output = capture_output;
    }
};

TEST_F(CellWriter, LineFeedAndReturnGoToStandardOutputAndKeepTheirCells) {
    // Each control character still takes up a column: A and B are at 10 and 11, the line feed at
    // 12, C at 13, the return at 14 and D at 15.
    put_text(3, 10, "AB\nC\rD", 1);
    EXPECT_EQ("AB C D", text(3, 10, 6));
    EXPECT_EQ(0x07, attr(3, 12)); // the cell at the line feed is untouched
    EXPECT_EQ(colour_attribute(1), attr(3, 13));
    EXPECT_EQ("\n\r", captured);
}

TEST_F(CellWriter, ControlCharactersAreStoredAsGlyphs) {
    // "Retry " fills columns 4 to 9, so the backspace lands in column 10 as character 8 and does
    // not move back.
    put_text(23, 4, "Retry \b", 9);
    EXPECT_EQ(8, ch(23, 10));
    EXPECT_EQ(' ', ch(23, 11));
}

TEST_F(CellWriter, NullAndEmptyTextsDrawNothing) {
    put_text(0, 0, nullptr, 1);
    put_text(0, 0, "", 1);
    // A limit of 0 draws nothing even though the text is not empty.
    put_text_n(0, 0, "ABC", 1, 0);
    EXPECT_EQ(' ', ch(0, 0));
    EXPECT_EQ(0x07, attr(0, 0));
}

TEST_F(CellWriter, TextContinuesOnTheNextRowAndStopsAtTheEndOfVideoMemory) {
    put_text(3, 78, "WXYZ", 0);
    EXPECT_EQ("WX", text(3, 78, 2));
    EXPECT_EQ("YZ", text(4, 0, 2));
    // A copy to compare with: only two of the eight characters fit, and the other six must not
    // change the session's cursor fields.
    const auto before = plat::session();
    put_text(24, 78, "ABCDEFGH", 0);
    EXPECT_EQ("AB", text(24, 78, 2));
    EXPECT_EQ(before.cursor_row, plat::session().cursor_row);
    EXPECT_EQ(before.cursor_col, plat::session().cursor_col);
    EXPECT_EQ(before.cursor_first, plat::session().cursor_first);
}

TEST_F(CellWriter, LimitedText) {
    put_text_n(2, 0, "ABCDEF", 1, 3);
    // The limit is larger than the text, so the NUL ends it after two characters.
    put_text_n(3, 0, "AB", 1, 5);
    EXPECT_EQ("ABC ", text(2, 0, 4));
    EXPECT_EQ("AB ", text(3, 0, 3));
}

TEST_F(CellWriter, CentringOnEightyColumns) {
    struct {
        int length;
        int col; // where the text starts, as row 5 plus this offset
    } cases[] = {{10, 35}, {11, 34}, {80, 0}, {81, 0} /* -1 / 2 is 0 */, {83, 80 * 3 + 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // A fresh screen for each length, so that an S from an earlier case cannot satisfy the
        // check.
        plat::reset_private_session();
        std::string t(c.length, 'Q');
        t[0] = 'S';
        // For length 83, (80 - 83) / 2 is -1, or 255 in 8 bits: three rows of 80 plus 15, so the
        // text starts at row 8, column 15.
        put_text_centred(5, t.c_str(), 0);
        // Column (80 - length) / 2 taken as an 8-bit value.
        EXPECT_EQ('S', ch(5 + c.col / 80, c.col % 80));
    }
}

TEST_F(CellWriter, WritePositionOperations) {
    set_cursor(7, 20);
    put_char('X', 1);
    put_char('Y', 1);
    int row, col;
    get_write_position(row, col);
    EXPECT_EQ(7, row);
    EXPECT_EQ(22, col);
    plat::bios_get_cursor(row, col);
    EXPECT_EQ(20, col); // the hardware cursor stays

    repeat_char(5, '=', 2);
    get_write_position(row, col);
    EXPECT_EQ(22, col); // repeat_char leaves the write position
    EXPECT_EQ("XY=====", text(7, 20, 7));
    EXPECT_EQ(' ', ch(7, 27));

    // Lengths of 0 and -2 add nothing, so just three underscores are expected.
    set_write_position(8, 0);
    draw_input_blank(3);
    draw_input_blank(0);
    draw_input_blank(-2);
    EXPECT_EQ("___ ", text(8, 0, 4));
    EXPECT_EQ(colour_attribute(6), attr(8, 0));
    set_write_position(9, 0);
    put_minus();
    put_plus();
    EXPECT_EQ("-+", text(9, 0, 2));
    EXPECT_EQ(colour_attribute(6), attr(9, 1));

    plat::bios_set_cursor(12, 34);
    // Sets the write position from the hardware cursor as well; the next call overwrites row and
    // col, so it is the write position that is checked.
    read_cursor(row, col);
    get_write_position(row, col);
    EXPECT_EQ(12, row);
    EXPECT_EQ(34, col);
}

TEST_F(CellWriter, ClearAreaSetsBorderAndAttribute) {
    // The pattern holds only the letters a to z, so a blank just outside the area would show that
    // clearing went too far.
    fill_pattern();
    // Colour 5, rows 2 to 4, columns 3 to 10, both ends included. The border takes the high four
    // bits of the attribute.
    clear_area(5, 2, 3, 4, 10);
    uint8_t a = colour_attribute(5);
    EXPECT_EQ(a >> 4, plat::bios_border());
    for (int r = 2; r <= 4; ++r)
        for (int c = 3; c <= 10; ++c) ASSERT_TRUE(ch(r, c) == ' ' && attr(r, c) == a);
    EXPECT_NE(' ', ch(2, 2));
    EXPECT_NE(' ', ch(2, 11));
    EXPECT_NE(' ', ch(5, 3));

    set_cursor(9, 9);
    clear_screen(2);
    int row, col;
    plat::bios_get_cursor(row, col);
    EXPECT_EQ(0, row);
    EXPECT_EQ(0, col);
    EXPECT_EQ(colour_attribute(2), attr(24, 79));
}

TEST_F(CellWriter, ScrollAreaUsesTheRawAttribute) {
    put_text(1, 0, "ONE", 0);
    put_text(2, 0, "TWO", 0);
    // The rectangle covers rows 1 and 2 across all columns. TWO moves up a row, and the freed row
    // gets 0x5A as it stands, not as a colour number.
    scroll_area(bios_rect{0, 1, 79, 2}, 1, 0x5A);
    EXPECT_EQ("TWO", text(1, 0, 3));
    EXPECT_EQ(0x5A, attr(2, 0));
    EXPECT_EQ(' ', ch(2, 0));
}

TEST_F(CellWriter, ColourLookupUsesLowFourBitsOfTheSettingsTable) {
    // Before the handshake: the fallback table, by video mode.
    EXPECT_EQ(fallback_colour_table()[9], colour_attribute(9));
    EXPECT_EQ(fallback_colour_table()[9], colour_attribute(0x19));
    // Copied because the fallback table depends on the video mode at the time of the call.
    std::vector<uint8_t> colour(fallback_colour_table(), fallback_colour_table() + 16);
    plat::session().video_mode = 7;
    std::vector<uint8_t> mono(fallback_colour_table(), fallback_colour_table() + 16);
    EXPECT_NE(colour, mono);
    plat::session().video_mode = 3;

    std::vector<uint8_t> block(plat::launcher_block_size, 0);
    // check_launcher_block ends the program unless both marker and identifier match.
    block[block_marker] = shell_marker_value;
    block[block_identifier] = program_identifier;
    plat::set_launcher_block_for_test(block.data());
    check_launcher_block(program_identifier);
    ASSERT_NE(nullptr, launcher_settings());
    for (int i = 0; i < 16; ++i)
        block[block_settings + ls::colour_table + i] = static_cast<uint8_t>(0x20 + i);
    EXPECT_EQ(0x23, colour_attribute(3));
    // The low four bits of 0xFF are 15, and 0x20 + 15 is 0x2F.
    EXPECT_EQ(0x2F, colour_attribute(0xFF));
    // Looked up at the moment of drawing.
    block[block_settings + ls::colour_table + 3] = 0x4E;
    // 0x13 also picks entry 3, which has just changed.
    put_char_at(0, 0, 'K', 0x13);
    EXPECT_EQ('K', ch(0, 0));
    EXPECT_EQ(0x4E, attr(0, 0));
}

} // namespace
