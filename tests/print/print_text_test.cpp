// The print program's text helpers and its formatted and cursor-placing output.
#include "print/print_text.h"

#include "common/temp_folder.h"
#include "platform/dos_files.h"
#include "print/formatted_output.h"
#include "print_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The blanks around the text are removed first, then half the spare width goes in front, rounded
// down: (10 - 3) / 2 is 3. Nothing is added behind, and text as wide as the field or wider gets no
// blanks.
TEST(PrintText, CentreText) {
    struct Case {
        const char* text;
        int width;
        const char* result;
    } cases[] = {
        {"abc", 9, "   abc"},
        {"  abc \t ", 10, "   abc"},   // blanks on both sides do not count
        {"abcd", 9, "  abcd"},         // (9 - 4) / 2
        {"abcdefghi", 9, "abcdefghi"}, // exactly the width
        {"abcdefghij", 9, "abcdefghij"},
        {"", 9, ""},
        {"   ", 9, ""},
    };
    for (const auto& c : cases) {
        char buf[128];
        std::strcpy(buf, c.text);
        centre_text(buf, c.width);
        EXPECT_STREQ(c.result, buf) << "[" << c.text << "] in " << c.width;
    }
    char wide[128] = "x  ";
    // Even the trailing blanks stay, so the width is checked before any trimming.
    centre_text(wide, 101);
    EXPECT_STREQ("x  ", wide) << "a width over 100 is left alone";
}

// Text longer than the width is kept whole, not cut, and an empty text is not padded.
TEST(PrintText, RightJustifyAndFill) {
    struct Case {
        const char* text;
        int width;
        const char* result;
    } cases[] = {
        {"42", 5, "   42"},
        {"12345", 5, "12345"},
        {"123456", 5, "123456"},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        char buf[16];
        std::strcpy(buf, c.text);
        right_justify(buf, c.width);
        EXPECT_STREQ(c.result, buf);
    }
    char buf[8] = "xxxxxxx";
    // The fill ends the string after the count, so the x characters beyond it no longer show.
    fill_text(buf, '-', 3);
    EXPECT_STREQ("---", buf);
    fill_text(buf, '-', 0);
    EXPECT_STREQ("", buf);
}

TEST(PrintText, Searches) {
    const char* t = "Print the PAK file: kvt-a.pak";
    EXPECT_EQ(t + 10, find_text(t, "PAK", false));
    EXPECT_EQ(nullptr, find_text(t, "KVT", false));
    EXPECT_EQ(t + 20, find_text(t, "KVT", true));
    // Ignoring case, the upper-case PAK at 10 is found before the lower-case one at the end.
    EXPECT_EQ(t + 10, find_text(t, "pak", true));
    EXPECT_EQ(nullptr, find_text(t, "pak!", true)) << "runs past the end";
    EXPECT_EQ(t, find_text(t, "", true));

    struct Case {
        char ch;
        int n, pos;
    } cases[] = {{'~', 1, 2}, {'~', 2, 5}, {'~', 3, 9}, {'~', 4, -1}, {'~', 0, -1}, {'x', 1, -1}};
    // Occurrences count from 1 and positions from 0, so the second tilde is at 5. Occurrence 0 or
    // one too many gives -1.
    for (const auto& c : cases) EXPECT_EQ(c.pos, find_nth_char("AB~CD~EFG~H", c.ch, c.n));
}

TEST(PrintText, ControlsToSpacesAndBits) {
    char buf[32] = "a\tb\rc\nd \t\r\n";
    controls_to_spaces(buf);
    // Controls between letters become blanks, but the run of blanks and controls at the end is
    // dropped.
    EXPECT_STREQ("a b c d", buf);
    EXPECT_EQ(1, bit_of(0));
    EXPECT_EQ(0x8000, bit_of(15));
    EXPECT_EQ(0, bit_of(16));
    EXPECT_EQ(0, bit_of(-1));
}

TEST(PrintText, FileSizeFromADirectorySearch) {
    namespace fs = std::filesystem;
    temp_folder c("print_text_c_");
    const fs::path dir = c.path;
    // The unnamed stream closes at the end of the statement, so all 12 bytes are in the file
    // before its size is asked.
    std::ofstream(dir / "DATA.TXT") << "twelve bytes";
    plat::map_drive('C', dir.string(), false);
    std::string host;
    // Tells whether drive paths work in this build; if not, the size checks are passed over and
    // the test is reported as skipped.
    bool mapped = plat::host_path("C:\\DATA.TXT", host) == plat::dos_ok;
    if (mapped) {
        EXPECT_EQ(12, file_size("C:\\DATA.TXT"));
        EXPECT_EQ(12, file_size("c:\\data.txt"));
        EXPECT_EQ(-1, file_size("C:\\NONE.TXT"));
    }
    if (!mapped) GTEST_SKIP() << "DOS drives are not mapped by this platform build yet";
}

using FormattedOutput = PrintTest;

TEST_F(FormattedOutput, PutFormattedKeeps199Characters) {
    std::string long_text(250, 'q');
    // The 199 characters kept fill rows 2 and 3 with 80 each and leave 39 for row 4, ending at
    // column 38. The bar and the 7 are cut off.
    put_formatted(2, 0, 4, "%s|%d", long_text.c_str(), 7);
    EXPECT_EQ(std::string(80, 'q'), text(2, 0, 80));
    EXPECT_EQ(std::string(39, 'q') + " ", text(4, 0, 40)) << "199 characters reach row 4";
    EXPECT_EQ(colour_attribute(4), attr(4, 38));
    put_formatted(6, 3, 2, "%u:%s", 12u, "ab");
    EXPECT_EQ("12:ab", text(6, 3, 5));
}

TEST_F(FormattedOutput, CursorPlacingWriters) {
    put_text_with_cursor(5, 10, "A\rB", 1);
    EXPECT_EQ("A\rB", text(5, 10, 3)) << "every character is a cell";
    EXPECT_EQ("", stdout_text());
    int r, c;
    plat::bios_get_cursor(r, c);
    EXPECT_EQ(5, r);
    EXPECT_EQ(10, c);

    // Nine characters from column 70 put the cursor at 79, the last column; ten would need 80.
    put_text_then_cursor(6, 70, "123456789", 1);
    plat::bios_get_cursor(r, c);
    EXPECT_EQ(6, r);
    EXPECT_EQ(79, c);
    put_text_then_cursor(7, 70, "1234567890", 1);
    plat::bios_get_cursor(r, c);
    EXPECT_EQ(6, r) << "column 80 is off the screen: the cursor stays";
    EXPECT_EQ(79, c);
}

TEST_F(FormattedOutput, StandardOutputInTextMode) {
    put_stdout("a\nb\r\n");
    // Each newline gains a carriage return, even one that already has one before it.
    EXPECT_EQ("a\r\nb\r\r\n", stdout_text());
}

} // namespace
