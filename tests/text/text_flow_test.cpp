// The flow of a text over its runs, as the screen rows show it: words that cross an upper
// row's end, words broken at the overflow limit, wrapping on a lower row, the shortened
// lower row, the free cells, and what an earlier, longer text left behind.
#include "text_fixture.h"

#include <string>
#include <vector>

namespace {

std::string rep(int n, char c) {
    return std::string(static_cast<size_t>(n), c);
}

struct row_shot {
    int row, col;
    std::string chars;   // '~': a cell the flow must not touch
    std::string colours; // colour index per cell, '.' untouched
};

struct flow_case {
    const char* name;
    const char* field;
    std::string text;
    std::vector<row_shot> rows;
};

struct TextFlow : TextFixture {
    // Every cell '~' in an attribute that is no colour index, so stray writes show.
    static void fill_screen() {
        uint8_t* v = plat::video_memory();
        for (int i = 0; i < plat::video_bytes; i += 2) {
            v[i] = '~';
            v[i + 1] = 0x07;
        }
    }
    static void expect_rows(const std::vector<row_shot>& rows) {
        for (const row_shot& r : rows) {
            SCOPED_TRACE("row " + std::to_string(r.row));
            const int n = static_cast<int>(r.chars.size());
            EXPECT_EQ(cells(r.row, r.col, n), r.chars);
            EXPECT_EQ(colours(r.row, r.col, n), r.colours);
        }
    }
};

TEST_F(TextFlow, TextsFlowOverTheRuns) {
    const std::string a35 = rep(35, 'a');
    const flow_case cases[] = {
        {"a word crossing the end of an upper row stays on it",
         "C-1-3",
         a35 + " wordy next",
         {{8, 20, a35 + " wordy ~~~~", rep(42, '7') + "...."},
          {9, 20, "next" + rep(36, '_') + "~", "7777" + rep(36, '6') + "."}}},
        {"the lower row of the pair gives up the cells the upper row took",
         "C-1-3",
         a35 + " wordy " + rep(39, 'n'),
         {{9, 20, rep(38, 'n') + "__~", rep(38, '7') + "66."},
          {10, 20, "n" + rep(39, '_'), "7" + rep(39, '6')}}},
        {"a word longer than the room to the limit is broken there with a hyphen",
         "C-1-3",
         "aaaa " + rep(50, 'b'),
         {{8, 20, "aaaa " + rep(40, 'b') + "-~", rep(45, '7') + "6."},
          {9, 20, rep(10, 'b') + rep(30, '_') + "~", rep(10, '7') + rep(30, '6') + "."}}},
        {"a field whose first line fits one row starts on that row",
         "C-2-6",
         "first",
         {{14, 20, "~first" + rep(34, '_') + "~", "." + rep(5, '7') + rep(34, '6') + "."},
          {15, 20, rep(40, '_'), rep(40, '6')}}},
        {"a lower-row word with a break among its last ten characters moves down",
         "C-2-6",
         "aa " + rep(30, 'c') + " dddddd",
         {{14, 21, "aa " + rep(30, 'c') + " _____~", rep(34, '7') + "66666."},
          {15, 20, "dddddd" + rep(34, '_'), rep(6, '7') + rep(34, '6')}}},
        {"a nine-letter word whose last letter crosses a lower row's end moves whole",
         "C-2-6",
         "aa " + rep(27, 'c') + " ddddddddd",
         {{14, 21, "aa " + rep(27, 'c') + " " + rep(8, '_') + "~",
           rep(31, '7') + rep(8, '6') + "."},
          {15, 20, "ddddddddd" + rep(31, '_'), rep(9, '7') + rep(31, '6')}}},
        {"a lower-row word without one is broken at the end of the row",
         "C-2-6",
         "aa " + rep(40, 'c'),
         {{14, 21, "aa " + rep(36, 'c') + "~", rep(39, '7') + "."},
          {15, 20, "cccc" + rep(36, '_'), "7777" + rep(36, '6')}}},
        {"a hyphen is a break of its own",
         "C-2-6",
         "aa " + rep(31, 'c') + "-dddddd",
         {{14, 21, "aa " + rep(31, 'c') + "-____~", rep(35, '7') + "6666."},
          {15, 20, "dddddd" + rep(34, '_'), rep(6, '7') + rep(34, '6')}}},
        {"a space that ends a full row stands just past it",
         "C-2-6",
         "aa " + rep(36, 'c') + " next",
         {{14, 21, "aa " + rep(36, 'c') + " ~", rep(39, '7') + "9."}, {15, 20, "next_", "77776"}}},
        {"a one-line field shows what fits and no more",
         "A-1-6",
         "Illinois",
         {{15, 52, "Illino~", "777777."}}},
    };
    for (const flow_case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_screen();
        open_field(c.field, c.text.c_str());
        EXPECT_EQ(line(), c.text);
        expect_rows(c.rows);
    }
}

TEST_F(TextFlow, TheCursorStandsWhereItsIndexWasDrawn) {
    const std::string a35 = rep(35, 'a');
    open_field("C-1-3", (a35 + " wordy next").c_str());
    struct at {
        int index, row, col;
    };
    // index 41 is the space that closed the upper row past its end; 42 starts the lower row.
    for (const at& a : {at{0, 8, 20}, at{40, 8, 60}, at{41, 8, 61}, at{42, 9, 20}, at{46, 9, 24}}) {
        SCOPED_TRACE(a.index);
        text_editor().cursor = a.index;
        place_cursor();
        int row = -1, col = -1;
        plat::bios_get_cursor(row, col);
        EXPECT_EQ(row, a.row);
        EXPECT_EQ(col, a.col);
    }
}

TEST_F(TextFlow, ShorterTextClearsWhatTheLongerOneLeft) {
    fill_screen();
    open_field("C-1-3", ("aaaa " + rep(50, 'b')).c_str());
    slow_keys keys;
    keys.keys = {key_ctrl('Y'), key_enter};
    EXPECT_EQ(EDIT_TEXT(0, 0), edit_handed_back);
    EXPECT_EQ(line(), "");
    // The cells past the nominal end, the hyphen among them, are blank again.
    EXPECT_EQ(cells(8, 20, 47), rep(40, '_') + rep(6, ' ') + "~");
    EXPECT_EQ(colours(8, 20, 47), rep(40, '6') + rep(6, 'B') + ".");
    EXPECT_EQ(cells(9, 20, 40), rep(40, '_'));
}

TEST_F(TextFlow, TheCharactersAtTheScrapMarksHaveTheirColour) {
    text_editor().scrap_mark[0] = 1;
    text_editor().scrap_mark[1] = 3;
    open_field("A-1-2", "abcde");
    EXPECT_EQ(colours(10, 27, 6), "757576");
}

TEST_F(TextFlow, FullFieldShowsNoMoreButTheBufferKeepsIt) {
    const std::string text = rep(40, 'x') + " " + rep(40, 'y');
    open_field("A-1-2", text.c_str()); // one row of 33
    EXPECT_EQ(shown_text(), rep(33, 'x'));
    EXPECT_EQ(shown_end(), 33);
    EXPECT_EQ(line(), text);
}

} // namespace
