// Character classes and text operations.
#include "common/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs tables of inputs through the character classes, the blank skipping and trimming and the
// bounded text copies, and compares each result with its expected value. Case conversions are
// checked beside the classes, at the edges of each range, such as '@' and '[' around the capitals.
// SCOPED_TRACE names the row that failed.
TEST(Text, CharacterClasses) {
    struct {
        uint16_t c, upper, lower;
        int printable, letter, digit, ascii, blank;
    } cases[] = {
        {'a', 'A', 'a', 1, 1, 0, 1, 0},
        {'z', 'Z', 'z', 1, 1, 0, 1, 0},
        {'A', 'A', 'a', 1, 1, 0, 1, 0},
        {'Z', 'Z', 'z', 1, 1, 0, 1, 0},
        {'@', '@', '@', 1, 0, 0, 1, 0},
        {'[', '[', '[', 1, 0, 0, 1, 0},
        {'`', '`', '`', 1, 0, 0, 1, 0},
        {'{', '{', '{', 1, 0, 0, 1, 0},
        {'0', '0', '0', 1, 0, 1, 1, 0},
        {'9', '9', '9', 1, 0, 1, 1, 0},
        {'/', '/', '/', 1, 0, 0, 1, 0},
        {':', ':', ':', 1, 0, 0, 1, 0},
        {' ', ' ', ' ', 1, 0, 0, 1, 1},
        {'\t', '\t', '\t', 0, 0, 0, 1, 1},
        {'\n', '\n', '\n', 0, 0, 0, 1, 1},
        {'\r', '\r', '\r', 0, 0, 0, 1, 0},
        {'~', '~', '~', 1, 0, 0, 1, 0},
        {127, 127, 127, 0, 0, 0, 1, 0},
        {128, 128, 128, 0, 0, 0, 0, 0},
        {0xE1, 0xE1, 0xE1, 0, 0, 0, 0, 0},
        // Key values: only the whole value counts, not its low byte.
        {0x1E61, 0x1E61, 0x1E61, 0, 0, 0, 0, 0},
        {0x3D00, 0x3D00, 0x3D00, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(c.upper, to_upper(c.c));
        EXPECT_EQ(c.lower, to_lower(c.c));
        // The classes are compared with exactly 0 or 1, so another nonzero value for true would
        // fail.
        EXPECT_EQ(c.printable, is_printable(c.c));
        EXPECT_EQ(c.letter, is_letter(c.c));
        EXPECT_EQ(c.digit, is_digit(c.c));
        EXPECT_EQ(c.ascii, is_ascii(c.c));
        EXPECT_EQ(c.blank, is_blank(c.c));
    }
}

TEST(Text, SkipBlanksAndTrimRight) {
    struct {
        const char* text;
        const char* skipped;
        const char* trimmed;
    } cases[] = {
        {" \t\nX Y \t", "X Y \t", " \t\nX Y"},
        // A leading carriage return is not skipped; trailing ones are trimmed.
        {"\rX", "\rX", "\rX"},
        {"AB \t\r\n ", "AB \t\r\n ", "AB"},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.skipped, skip_blanks(c.text));
        // trim_right cuts the text in place, so it works on a copy. The string's own size does not
        // change, which is why the result is read through c_str().
        std::string buf = c.text;
        trim_right(buf.data());
        EXPECT_STREQ(c.trimmed, buf.c_str());
    }
}

TEST(Text, FarTextCopiesStayInTheirBuffers) {
    // The length leaves out the NUL, so "HELLO" just fits the six bytes below.
    EXPECT_EQ(5u, far_text_length("HELLO"));
    char buf[6];
    // With no NUL in the buffer beforehand, the comparison relies on the copy writing its own.
    std::memset(buf, '#', sizeof buf);
    EXPECT_STREQ("HELLO", copy_far_text(buf, sizeof buf, "HELLO"));
    // Cut to five characters, which leaves the last byte for the NUL.
    EXPECT_STREQ("HELLO", copy_far_text(buf, sizeof buf, "HELLO, WORLD"));
    char far_dst[4] = {'#', '#', '#', '#'};
    copy_text_to_far(far_dst, sizeof far_dst, "AB");
    EXPECT_EQ(0, std::memcmp(far_dst, "AB\0#", 4)); // NUL included, nothing beyond
}

} // namespace
