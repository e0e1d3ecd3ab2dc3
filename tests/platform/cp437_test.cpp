// Code page 437 glyphs: the UTF-8 table and the look-alikes for a locale without UTF-8.
#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <string>

namespace plat {
namespace {

// Two tables indexed by the code page 437 byte are checked: cp437_utf8 for terminals with UTF-8
// and cp437_fallback for those without. Chosen glyphs are compared by hand, then all 256 UTF-8
// entries are decoded and held against cp437_unicode, so the two tables cannot drift apart. A
// glyph's text is taken by its size, not up to a NUL.
std::string utf8_of(int byte) {
    const utf8_glyph& g = cp437_utf8[byte];
    return std::string(g.bytes, g.size);
}

// The byte is an int because it is used as an index: 0xC9 in a signed char would be negative.
struct glyph_case {
    int byte;
    const char* utf8;
};

TEST(Cp437, GlyphsAsUtf8) {
    // Codes below 20h have pictures here instead of acting as controls, and 00h shows as a blank.
    const glyph_case cases[] = {
        {0x00, " "}, {0x01, "☺"}, {0x03, "♥"}, {0x07, "•"}, {0x08, "◘"}, {0x0A, "◙"}, {0x0D, "♪"},
        {0x10, "►"}, {0x14, "¶"}, {0x18, "↑"}, {0x1B, "←"}, {0x1F, "▼"}, {0x20, " "}, {'A', "A"},
        {'~', "~"},  {0x7F, "⌂"}, {0x80, "Ç"}, {0x9E, "₧"}, {0xA8, "¿"}, {0xB0, "░"}, {0xB3, "│"},
        {0xBA, "║"}, {0xBF, "┐"}, {0xC0, "└"}, {0xC4, "─"}, {0xC5, "┼"}, {0xC9, "╔"}, {0xCD, "═"},
        {0xD9, "┘"}, {0xDA, "┌"}, {0xDB, "█"}, {0xDF, "▀"}, {0xE1, "ß"}, {0xE6, "µ"}, {0xF1, "±"},
        {0xFE, "■"}, {0xFF, " "},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_of(c.byte), c.utf8) << std::hex << c.byte;
}

// Decodes the table's UTF-8 again: every glyph is well formed, and none is a control code.
TEST(Cp437, EveryGlyphIsPrintableUtf8) {
    for (int b = 0; b < 256; ++b) {
        const utf8_glyph& g = cp437_utf8[b];
        // Read as unsigned, since a plain char may be signed and would make bytes from 80h up
        // negative.
        auto byte = [&](int i) { return static_cast<unsigned char>(g.bytes[i]); };
        char32_t u = 0;
        if (g.size == 1) {
            u = byte(0);
            EXPECT_LT(u, 0x80u);
        } else if (g.size == 2) {
            // The lead byte of a two-byte form is 110xxxxx and carries five bits, the next
            // 10xxxxxx carries six: C3 A9 gives 3 << 6 | 29h, which is E9h, é.
            EXPECT_EQ(byte(0) & 0xE0, 0xC0);
            EXPECT_EQ(byte(1) & 0xC0, 0x80);
            u = (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        } else {
            // Any other size ends the test here, before three bytes are read. E2 95 94 decodes as
            // 2000h | 540h | 14h, which is 2554h, ╔.
            ASSERT_EQ(g.size, 3) << b;
            EXPECT_EQ(byte(0) & 0xF0, 0xE0);
            u = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        }
        EXPECT_EQ(u, cp437_unicode[b]) << b;
        // Shuts out both control ranges, 00h-1Fh and 80h-9Fh, and DEL.
        EXPECT_TRUE(u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0)) << b;
    }
}

// acs is a letter of the VT100 line-drawing set, or 0 where the byte has no such shape; ascii is
// the plain look-alike.
struct fallback_case {
    int byte;
    char acs;
    char ascii;
};

TEST(Cp437, FallbackDrawsLinesAndLookAlikes) {
    // Double lines share the letters of single ones, so C9h and DAh are both 'l'; in ASCII the
    // horizontals still differ, '=' against '-'.
    const fallback_case cases[] = {
        {0xDA, 'l', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xD9, 'j', '+'}, {0xC4, 'q', '-'},
        {0xB3, 'x', '|'}, {0xC5, 'n', '+'}, {0xC3, 't', '+'}, {0xB4, 'u', '+'}, {0xC2, 'w', '+'},
        {0xC1, 'v', '+'}, {0xC9, 'l', '+'}, {0xCD, 'q', '='}, {0xBA, 'x', '|'}, {0xDB, '0', '#'},
        {0xF8, 'f', 'o'}, {0x82, 0, 'e'},   {'A', 0, 'A'},    {0x00, 0, ' '},   {0xFF, 0, ' '},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_fallback[c.byte].acs, c.acs) << std::hex << c.byte;
        EXPECT_EQ(cp437_fallback[c.byte].ascii, c.ascii) << std::hex << c.byte;
    }
    // Never a control code or a byte of another code set.
    for (int b = 0; b < 256; ++b) {
        // Together the two checks catch a byte from 80h up whether char is signed (negative, fails
        // this one) or unsigned (fails the next).
        EXPECT_GE(cp437_fallback[b].ascii, 0x20) << b;
        EXPECT_LT(cp437_fallback[b].ascii, 0x7F) << b;
    }
}

} // namespace
} // namespace plat
