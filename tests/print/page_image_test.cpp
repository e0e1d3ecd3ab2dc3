// The page image built from the page map: values at their places, long texts wrapped over
// their continuation lines, line-end marks, and bad values that never reach outside their
// entries or the image.
#include "page_fixture.h"

#include <random>

namespace {

using PageImage = PageTest;

// The text must not be longer than the width: the unsigned subtraction would wrap and the string
// constructor would throw.
std::string padded(const std::string& s, size_t width) {
    return s + std::string(width - s.size(), ' ');
}

TEST_F(PageImage, ValuesAtTheirPlaces) {
    set_value("A-1-1", "Q-1234");
    set_value("A-1-2", "Jane Borrower");
    set_value("A-1-3", "First Bank");
    set_value("A-1-6", "OH");
    set_value("C-1-1", "X");
    set_value("C-1-2", "Y");
    set_value("D-1-6", "01/02/93");
    mappage(1);
    EXPECT_EQ(1, page_engine().current_page);
    // image_row() begins at column 1, so 69 blanks mean that the value starts in column 70. Its 6
    // characters end in column 75 and the mark follows in column 76.
    EXPECT_EQ(std::string(69, ' ') + "Q-1234", image_row(1));
    // The name's place is 33 columns wide, from column 12. It is padded to its full width, and 9
    // more blanks lead to column 54.
    EXPECT_EQ(std::string(11, ' ') + padded("Jane Borrower", 33) + std::string(9, ' ') +
                  "First Bank",
              image_row(4));
    EXPECT_EQ(std::string(76, ' ') + "OH", image_row(6));
    EXPECT_EQ(std::string(75, ' ') + "X    Y", image_row(44));
    EXPECT_EQ(std::string(68, ' ') + "01/02/93", image_row(77));
    // The mark stands right after the last character; an empty row has it in column 1.
    const page_engine_state& p = page_engine();
    EXPECT_EQ('\n', p.page_image[1][76]);
    EXPECT_EQ(76, p.line_end[1]);
    for (int r : {2, 3, 5, 78, 84}) {
        EXPECT_EQ(1, p.line_end[r]) << r;
        EXPECT_EQ('\n', p.page_image[r][1]) << r;
    }
}

TEST_F(PageImage, LongTextWrapsAtBlanksAndHyphens) {
    // The first line has room for 51 characters and the later ones for 57. After these 49 the next
    // word no longer fits, so the break falls at the blank, which is not printed.
    const std::string line1 = "alpha bravo charlie delta echo foxtrot golf hotel";        // 49
    const std::string line2 = "india juliett kilo lima mike november oscar papa-quebec-"; // 56
    // 58 characters for the 57 columns of the last line, so the final "u" is lost.
    const std::string line3 = "romeo sierra tango uniform victor whiskey xray yankee zulu";
    std::string text = line1 + " " + line2 + line3;
    ASSERT_EQ(164u, text.size());
    set_value("B-1-1", text);
    mappage(1);
    EXPECT_EQ(std::string(17, ' ') + line1, image_row(14)) << "at most 51 characters";
    EXPECT_EQ(std::string(11, ' ') + line2, image_row(16)) << "cut after the hyphen";
    EXPECT_EQ(std::string(11, ' ') + line3.substr(0, 57), image_row(18))
        << "what does not fit on the last line is not printed";
    EXPECT_EQ(1, page_engine().line_end[15]);
    EXPECT_EQ(1, page_engine().line_end[17]);
}

TEST_F(PageImage, WordsLongerThanTheLineAreCutAtTheWidth) {
    // 51 of the 60 letters fill the first line. The other 9 share the second line with the next
    // word, so the third line stays empty.
    set_value("B-1-3", std::string(60, 'x') + " end");
    set_value("B-2-1", std::string(157, 'y')); // 43 + 57 + 57, no blank anywhere
    // The 39 letters fill the first line exactly. Of the 100 letters after the hyphen, 80 fit on
    // the last line and 20 are dropped.
    set_value("C-2-6", std::string(39, 'a') + "-" + std::string(100, 'b'));
    mappage(1);
    EXPECT_EQ(std::string(17, ' ') + std::string(51, 'x'), image_row(21));
    EXPECT_EQ(std::string(11, ' ') + "xxxxxxxxx end", image_row(23));
    EXPECT_EQ(1, page_engine().line_end[25]);
    EXPECT_EQ(std::string(25, ' ') + std::string(43, 'y'), image_row(28));
    EXPECT_EQ(std::string(11, ' ') + std::string(57, 'y'), image_row(30));
    EXPECT_EQ(std::string(11, ' ') + std::string(57, 'y'), image_row(32));
    // A hyphen just past the full first line begins the next one, and is then the last
    // place that line can be cut at.
    EXPECT_EQ(std::string(43, ' ') + std::string(39, 'a'), image_row(63));
    EXPECT_EQ("  -", image_row(65));
    EXPECT_EQ("  " + std::string(80, 'b'), image_row(67));
}

TEST_F(PageImage, ValuesLongerThanTheirEntriesStayInside) {
    // set_value() insists that a text fits its field's buffer, so these go through
    // set_long_value(), which points the field at a longer string until TearDown.
    set_long_value("A-1-2", std::string(160, 'L')); // a one-line entry of 33 columns
    set_long_value("A-1-1", std::string(300, 'M')); // ends at column 84
    set_long_value("B-1-1", std::string(400, 'N'));
    set_long_value("B-1-2", std::string(40, '7')); // a number far too long for 11 columns
    set_value("B-1-4", "12abc");                   // a number field holding letters
    mappage(1);
    // The entry starts in column 70 and ends in column 84, which leaves room for 15 of the 300
    // letters.
    EXPECT_EQ(std::string(69, ' ') + std::string(15, 'M'), image_row(1));
    EXPECT_EQ(std::string(11, ' ') + std::string(33, 'L'), image_row(4));
    EXPECT_EQ(std::string(17, ' ') + std::string(51, 'N'), image_row(14));
    EXPECT_EQ(std::string(11, ' ') + std::string(57, 'N'), image_row(18));
    // A number that is too long is cut to its 11 columns and doesn't spread into those beside it.
    EXPECT_EQ(std::string(71, ' ') + std::string(11, '7'), image_row(19));
    // Letters in a number field are printed as they are, set to the right: 6 blanks and 5
    // characters fill the 11 columns.
    EXPECT_EQ(std::string(71, ' ') + "      12abc", image_row(26));
}

TEST_F(PageImage, UndefinedPageWarnsAndStaysBlank) {
    // Page 1 is filled first, so that the empty rows at the end prove that the old image was wiped
    // and not merely left unused.
    set_value("A-1-1", "Q-1");
    mappage(1);
    std::string box;
    // The box is gone when mappage() returns, so its text is taken while it waits for the key.
    bios.before_read = [&] { box = row(11); };
    bios.keys = {enter_key};
    mappage(2);
    EXPECT_NE(std::string::npos, box.find("WARNING: mappage() page[2] not defined."));
    EXPECT_EQ(2, page_engine().current_page);
    for (int r = 1; r < page_rows; ++r) ASSERT_EQ(1, page_engine().line_end[r]) << r;
}

TEST_F(PageImage, MapstringOutsideTheImageIsFatal) {
    // The last column written is col + flen - 1, here 102. One more character from the same column
    // would reach 103 and is among the refused cases below.
    mapstring(84, 100, "abc", 3); // up to column 102: allowed
    EXPECT_EQ("abc", image_at(84, 100, 3));
    mapstring(1, 1, "abcdef", 2);
    EXPECT_EQ("ab ", image_at(1, 1, 3)) << "at most flen characters";
    struct Case {
        int row, col, flen;
    } cases[] = {{85, 1, 1}, {-1, 1, 1}, {1, 103, 1}, {1, 100, 4}, {1, -1, 2}};
    for (const auto& c : cases) {
        dump_before_read();
        bios.keys = {enter_key};
        // The error path ends with code 0, so the child exits with 3 if mapstring() returns; the
        // two can't be confused.
        EXPECT_EXIT(
            {
                mapstring(c.row, c.col, "abcd", c.flen);
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "");
        char expected[80];
        std::snprintf(expected, sizeof expected, "ERROR: mapstring(row=%d col=%d flen=%d).", c.row,
                      c.col, c.flen);
        EXPECT_EQ(expected, error_row());
    }
}

// Any bytes in any field, of any length: every character lands inside an entry of its field.
TEST_F(PageImage, AnyValueBytesStayInTheirEntries) {
    const ffield* map = page_map(1);
    // Marks the columns of each map entry, both ends included. The map has no count and ends at
    // the entry whose format is map_end.
    bool inside[page_rows][page_columns] = {};
    for (int i = 0; map[i].format != map_end; ++i)
        for (int c = map[i].scol; c <= map[i].ecol; ++c) inside[map[i].row][c] = true;
    // A fixed seed gives the same values on each run, so a failing round can be repeated.
    std::mt19937 rng(1993);
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; map[i].format != map_end; ++i) {
            if (!map[i].field) continue;
            // Lengths run from 0 to 259. The bytes are drawn from 1 to 255 or are blanks, so no
            // zero byte shortens the text.
            std::string v(rng() % 260, ' ');
            for (char& ch : v) ch = static_cast<char>(rng() % 4 ? 1 + rng() % 255 : ' ');
            // About a third of the values are made only of digits, signs and similar characters,
            // to get number fields past the point where plain random bytes would stop.
            if (rng() % 3 == 0)
                for (char& ch : v) ch = "0123456789 .-+Kk,"[rng() % 17];
            // long_values is a list, so strings added later don't move the earlier ones that
            // fields already point at.
            long_values.push_back(v);
            replaced_buffers.emplace_back(map[i].field, map[i].field->value);
            map[i].field->value = long_values.back().data();
        }
        mappage(1);
        const page_engine_state& p = page_engine();
        for (int r = 1; r < page_rows; ++r) {
            for (int c = 1; c <= page_last_column; ++c) {
                // Outside the entries only the line-end mark may differ from a blank.
                if (c == p.line_end[r] || inside[r][c]) continue;
                ASSERT_EQ(' ', p.page_image[r][c]) << "round " << round << " " << r << ":" << c;
            }
            ASSERT_EQ('\n', p.page_image[r][p.line_end[r]]);
        }
        // The buffers are put back before the strings are freed. If an assertion above leaves the
        // test early, TearDown does it from the same list.
        for (auto& [f, buffer] : replaced_buffers) f->value = buffer;
        replaced_buffers.clear();
        long_values.clear();
    }
}

} // namespace
