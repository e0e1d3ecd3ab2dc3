// The plain printer's layout of a job: lines, pages, pitch and spacing, and the control
// bytes it understands or drops.
#include "pdf/printer_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pdf::lay_out_print;
using pdf::printed_page;
using pdf::printer_settings;

// A job goes through lay_out_print and comes back as pages of glyphs, each with a position in
// points. Tests of text turn those positions back into rows and columns with lines_of; tests of
// bold, underline, pitch and spacing read the glyphs directly. The job's size is passed along with
// its bytes, so a NUL inside a job does not end it.
std::vector<printed_page> lay_out(const std::string& job, printer_settings s = {}) {
    return lay_out_print(reinterpret_cast<const uint8_t*>(job.data()), job.size(), s);
}

// The page as text lines, each character put in the column of its position at `cpi`.
std::vector<std::string> lines_of(const printed_page& p, const printer_settings& s = {},
                                  double cpi = 10) {
    std::vector<std::string> out;
    for (const pdf::printed_glyph& g : p.glyphs) {
        // At 6 lpi a row is 72 / 6 = 12 points, so with a margin of 36 a glyph at y 60 gives 24 /
        // 12 + 0.5 = 2.5, which is cut to row 2. The added half rounds to the nearest row; without
        // it a result a hair under 2 would land in row 1.
        const size_t row = static_cast<size_t>((g.y - s.margin) / (72.0 / s.lpi) + 0.5);
        const size_t col = static_cast<size_t>((g.x - s.margin) / (72.0 / cpi) + 0.5);
        if (out.size() <= row) out.resize(row + 1);
        // Columns that no glyph reaches are filled with blanks, and skipped rows stay empty
        // strings, so gaps in the layout show up in the comparison.
        if (out[row].size() <= col) out[row].resize(col + 1, ' ');
        // A later glyph in the same cell replaces the earlier one, so overprinted text reads as
        // what was printed last.
        out[row][col] = static_cast<char>(g.ch);
    }
    return out;
}

TEST(PrinterStream, LinesAndFormFeedsMakePages) {
    auto pages = lay_out("first line\r\n  second\n\fpage two\r\n\f");
    // The closing form feed ends page two without opening a third page.
    ASSERT_EQ(2u, pages.size());
    EXPECT_EQ((std::vector<std::string>{"first line", "  second"}), lines_of(pages[0]));
    EXPECT_EQ((std::vector<std::string>{"page two"}), lines_of(pages[1]));
}

TEST(PrinterStream, EmptyJobsAndFormFeedsOnEmptyPagesPrintNothing) {
    EXPECT_TRUE(lay_out("").empty());
    // Blanks, line ends and a reset do not count as print: the three form feeds here find nothing
    // to put out.
    EXPECT_TRUE(lay_out("\x1b@\r\n\n\f\f   \f").empty());
    EXPECT_EQ(1u, lay_out("\f\fx\f\f").size());
}

TEST(PrinterStream, ControlBytes) {
    struct row {
        const char* name;
        std::string job;
        std::vector<std::string> want;
    };
    // The tab row traced: b goes to column 8, the next two tabs move to 16 and 24, and c lands in
    // 24. The NUL is added as a separate char because a string literal converted to std::string
    // would stop at it.
    const row rows[] = {
        {"carriage return overprints from the left", "abcdef\rXY", {"XYcdef"}},
        {"tab to the next 8", "a\tb\t\tc", {"a       b               c"}},
        {"backspace", "ab\bc", {"ac"}},
        {"unknown escape drops one byte", "a\x1bzb", {"ab"}},
        {"underline escape takes its argument", "a\x1b-1b\x1b-0c", {"abc"}},
        {"other controls dropped", std::string("a\x01\x07\x7f") + '\0' + "b", {"ab"}},
        {"code page 437 bytes print", "\xc9\xcd\xbb", {"\xc9\xcd\xbb"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto pages = lay_out(r.job);
        // Asserted, not expected, since pages[0] is read next.
        ASSERT_EQ(1u, pages.size());
        EXPECT_EQ(r.want, lines_of(pages[0]));
    }
}

TEST(PrinterStream, OverstrikeMakesBoldAndUnderline) {
    // Going back over "ab" and printing it again makes two bold glyphs, not four. An underscore
    // underlines its neighbour in either order: after the c, or before the d. Blanks give no
    // glyph, which leaves a, b, c and d.
    auto pages = lay_out("ab\b\bab c\b_ _\bd");
    ASSERT_EQ(1u, pages.size());
    const auto& g = pages[0].glyphs;
    ASSERT_EQ(4u, g.size());
    EXPECT_TRUE(g[0].bold && g[1].bold);
    EXPECT_EQ('c', g[2].ch);
    EXPECT_TRUE(g[2].underline && !g[2].bold);
    EXPECT_EQ('d', g[3].ch);
    EXPECT_TRUE(g[3].underline);
}

TEST(PrinterStream, PitchAndSpacingFromSettingsAndEscapes) {
    printer_settings s;
    s.cpi = 12;
    s.lpi = 8;
    // The literal is split after \x1b because a hex escape takes in all hex digits that follow:
    // "\x1b2de" would be read as one number. Glyphs by index: a b are 0 and 1, c 2, d e 3 and 4, g
    // h 5 and 6, i j 7 and 8, k l 9 and 10, m 11, b 12.
    auto pages = lay_out("ab\nc\x1bP\x1b"
                         "2de\ngh\x1b@\nij\x0fkl\x12m\x1b"
                         "Eb",
                         s);
    ASSERT_EQ(1u, pages.size());
    const auto& g = pages[0].glyphs;
    ASSERT_EQ(13u, g.size());
    EXPECT_DOUBLE_EQ(6.0, g[0].advance);    // 12 cpi
    EXPECT_DOUBLE_EQ(9.0, g[0].height);     // 8 lpi
    EXPECT_DOUBLE_EQ(s.margin + 9, g[2].y); // the second line
    EXPECT_DOUBLE_EQ(7.2, g[3].advance);    // ESC P: 10 cpi from the next character on
    EXPECT_DOUBLE_EQ(12.0, g[3].height);    // ESC 2: 6 lpi
    // The second line began at 9 points a line, but ESC 2 came before its line feed, so that feed
    // moves down 12.
    EXPECT_DOUBLE_EQ(s.margin + 9 + 12, g[5].y);
    EXPECT_DOUBLE_EQ(6.0, g[7].advance);                  // ESC @ back to the settings
    // Condensed multiplies the pitch in force: 12 * 1.714 is 20.568 characters per inch, about 3.5
    // points each.
    EXPECT_NEAR(72.0 / (12 * 1.714), g[9].advance, 1e-9); // condensed
    EXPECT_DOUBLE_EQ(6.0, g[11].advance);                 // DC2 ends it
    EXPECT_TRUE(g[12].bold && !g[11].bold);
}

TEST(PrinterStream, ABottomOfThePaperStartsANewPage) {
    printer_settings s; // Letter, half-inch margins, 6 lpi: 60 lines a page
    std::string job;
    for (int i = 1; i <= 61; ++i) job += "line " + std::to_string(i) + "\r\n";
    auto pages = lay_out(job, s);
    ASSERT_EQ(2u, pages.size());
    auto first = lines_of(pages[0], s);
    ASSERT_EQ(60u, first.size());
    EXPECT_EQ("line 60", first.back());
    EXPECT_EQ((std::vector<std::string>{"line 61"}), lines_of(pages[1], s));
}

TEST(PrinterStream, CharactersPastTheEdgeOfThePaperAreLost) {
    printer_settings s;
    s.size = pdf::a4_paper; // 8.27 inches: 0.5 margin + 77 characters at 10 cpi
    // The right margin is not kept free: (595.276 - 36) / 7.2 is 77.7, so 77 whole characters fit
    // before the paper's edge. The other 23 are dropped, not wrapped to a second line.
    auto pages = lay_out(std::string(100, 'x'), s);
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ(77u, pages[0].glyphs.size());
}

} // namespace
