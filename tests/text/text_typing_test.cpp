// Typing into the line buffer: the insert mode in the launcher settings, the date, the
// 998-character limit, right and decimal tabs, the row being typed on, fast typing, and the
// full field with its automatic overflow into the addendum.
#include "form/line_pool.h"
#include "platform/process.h"
#include "text/text_hooks.h"
#include "text_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string rep(int n, char c) {
    return std::string(static_cast<size_t>(n), c);
}

using TextTyping = TextFixture;

TEST_F(TextTyping, InsertModeLivesInTheSettingsByte) {
    open_field("A-1-2", "abc");
    slow_keys keys;
    keys.keys = {key_ins, 'X', key_ctrl('V'), 'Y', key_f10};
    int shape_first = -1, shape_last = -1;
    std::vector<std::string> words;
    keys.before_read = [&] {
        words.push_back(cells(24, 1, 9));
        plat::bios_get_cursor_shape(shape_first, shape_last);
    };
    EDIT_TEXT(0, 0);
    EXPECT_EQ(words[0], " INSERT  "); // on entry
    EXPECT_EQ(words[1], "OVERTYPE "); // after Ins
    EXPECT_EQ(words[3], " INSERT  "); // after ^V (the 8-character word over the old one)
    EXPECT_EQ(colours(24, 1, 8), "11111111");
    EXPECT_EQ(line(), "XYbc"); // X overtyped a, Y was inserted
    EXPECT_EQ(setting(ls::insert_mode), 1);

    reset_pushback();
    keys.keys = {key_ins, key_f10};
    EDIT_TEXT(0, 0);
    EXPECT_EQ(setting(ls::insert_mode), 0); // written back for the next field and program
    EXPECT_EQ(shape_first, 0);              // a block cursor for overtype
    reset_pushback();
    words.clear();
    keys.keys = {key_f10};
    EDIT_TEXT(0, 0);
    EXPECT_EQ(words[0], "OVERTYPE ");
}

TEST_F(TextTyping, AltTTypesTodaysDate) {
    const plat::dos_date d = plat::get_date();
    char date[16];
    std::snprintf(date, sizeof date, "%2d/%2d/%02d", d.month, d.day, d.year % 100);
    open_field("D-1-3", "on  today");
    slow_keys keys;
    keys.keys = {key_alt_t, key_f10};
    EDIT_TEXT(3, 0);
    EXPECT_EQ(line(), std::string("on ") + date + " today");
    EXPECT_EQ(text_editor().cursor, 3 + 8);
    EXPECT_EQ(cells(11, 42, 17), std::string("on ") + date + " today");
}

TEST_F(TextTyping, TheLimitOf998) {
    SCREEN_CONVERT(layout_def{78, 17, 1, 78, 78, 15, 1, 78, 78});
    INIT_TEXT((rep(997, 'a') + "z").c_str());
    // The cursor at 998, past what the one row shows: typing and the date are refused.
    text_editor().cursor = 998;
    const int bells_before = bells();
    EXPECT_EQ(edit_text_key('x', false), key_outcome::next);
    EXPECT_EQ(edit_text_key(key_alt_t, false), key_outcome::next);
    EXPECT_EQ(bells() - bells_before, 2);
    EXPECT_EQ(line(), rep(997, 'a') + "z");
    // Typing earlier pushes the last character out.
    text_editor().cursor = 0;
    EXPECT_EQ(edit_text_key('y', false), key_outcome::next);
    EXPECT_EQ(line(), "y" + rep(997, 'a'));
    EXPECT_EQ(cells(17, 1, 3), "yaa");
}

struct TextTabs : TextFixture {
    void SetUp() override {
        TextFixture::SetUp();
        SCREEN_CONVERT(layout_def{78, 17, 1, 78, 78, 15, 1, 78, 78});
        set_addendum_mode(true);
        INIT_TEXT(("Total:" + rep(24, ' ')).c_str()); // the stop is column 30
    }
};

TEST_F(TextTabs, DecimalStopGrowsLeftUntilThePoint) {
    start_tab_fill(true);
    slow_keys keys;
    std::vector<std::string> word;
    keys.before_read = [&] { word.push_back(cells(24, 70, 7)); };
    keys.keys = {'1', '2', '.', '5', key_f10};
    EDIT_TEXT(30, 0);
    EXPECT_EQ(line(), "Total:" + rep(22, ' ') + "12.5");
    EXPECT_EQ(text_editor().cursor, 32);
    EXPECT_EQ(word[1], "Decimal");
    EXPECT_EQ(word[3], rep(7, '\xC4')); // the point ended the tab
    EXPECT_EQ(cells(17, 1, 32), "Total:" + rep(22, ' ') + "12.5");
}

TEST_F(TextTabs, RightStopFillsLeftAndBackspaceTakesBack) {
    start_tab_fill(false);
    slow_keys keys;
    keys.keys = {'a', 'b', 'c', key_backspace, key_f10};
    EDIT_TEXT(30, 0);
    EXPECT_EQ(line(), "Total:" + rep(22, ' ') + "ab");
    EXPECT_EQ(text_editor().cursor, 30);
    EXPECT_EQ(text_editor().tab_fill, 0); // F10 ended it
    // A text character in front of the stop ends the fill: typing goes on at the stop.
    INIT_TEXT(("Total:" + rep(23, ' ') + "x").c_str());
    start_tab_fill(false);
    reset_pushback();
    keys.keys = {'1', '2', key_f10};
    EDIT_TEXT(30, 0);
    EXPECT_EQ(line(), "Total:" + rep(23, ' ') + "x12");
}

// Typing in the middle of a row: a word pushed past the row's end sticks out until the
// display completes, unless its end is drawn too, which wraps it at once.
TEST_F(TextTyping, TheRowBeingTypedOnLetsTheLastWordStickOut) {
    const std::string text = rep(33, 'a') + " word"; // "word" ends at column 58 of row 14
    open_field("C-2-6", text.c_str());
    slow_keys keys;
    std::string row14, row14_colours;
    keys.before_read = [&] {
        row14 = cells(14, 55, 6);
        row14_colours = colours(14, 55, 6);
    };
    keys.keys = {'z', 'z', key_f10};
    EDIT_TEXT(0, 0);
    // Before F10 was read, "word" stood at columns 57 to 60, its last letter past the end.
    EXPECT_EQ(row14, "a word");
    EXPECT_EQ(row14_colours, "777779");
    // F10 completed the display first: the word went down to row 15.
    EXPECT_EQ(cells(15, 20, 5), "word_");
    EXPECT_EQ(cells(14, 55, 6), "a ___ ");
    EXPECT_EQ(colours(14, 55, 6), "77666B");
}

TEST_F(TextTyping, AWordStickingOutToTheLimitColumnWrapsThere) {
    open_field("C-2-6", (rep(30, 'a') + " abcdefgh").c_str()); // the word ends at column 59
    slow_keys keys;
    std::vector<std::string> row14, row15;
    keys.before_read = [&] {
        row14.push_back(colours(14, 57, 9));
        row15.push_back(cells(15, 20, 9));
    };
    keys.keys = {'z', 'z', 'z', 'z', 'z', 'z', key_f10};
    EDIT_TEXT(0, 0);
    // After five letters the word stands at columns 57 to 64, five of them past the end.
    EXPECT_EQ(row14[5], "77799999.");
    EXPECT_EQ(row15[5], std::string(9, '_'));
    // The sixth pushes it to the limit column 65: it goes down to row 15 at once.
    EXPECT_EQ(row14[6], "766BBBBB.");
    EXPECT_EQ(row15[6], "abcdefgh_");
}

TEST_F(TextTyping, AWordWhoseEndIsDrawnWrapsAtOnce) {
    const std::string text = rep(33, 'a') + " word next";
    open_field("C-2-6", text.c_str());
    slow_keys keys;
    std::string row14, row15;
    keys.before_read = [&] {
        row14 = colours(14, 55, 6);
        row15 = cells(15, 20, 10);
    };
    keys.keys = {'z', 'z', key_f10};
    EDIT_TEXT(0, 0);
    EXPECT_EQ(row14, "77666B");
    EXPECT_EQ(row15, "word next_");
}

// Keys typed faster than the field is drawn: the display is finished when the editor
// hands a key back, and it shows what a slow typist would have seen.
TEST_F(TextTyping, FastTypingEndsWithTheSameScreen) {
    const std::string text =
        "The foundation was poured in March and the framing is complete except for the "
        "rear porch, which waits on a revised drawing from the builder.";
    const std::string typed = "Inspected twice: ";
    bool interrupted = false;
    auto run = [&](bool fast) {
        reset_pushback();
        open_field("C-2-6", text.c_str());
        std::vector<uint16_t> k = keys_of(typed);
        k.push_back(key_enter);
        std::string screen;
        if (fast) {
            fake_keys keys;
            keys.keys.assign(k.begin(), k.end());
            keys.before_read = [&] { interrupted |= !text_editor().complete; };
            EDIT_TEXT(0, 0);
        } else {
            slow_keys keys;
            keys.keys.assign(k.begin(), k.end());
            EDIT_TEXT(0, 0);
        }
        for (int r = 14; r <= 18; ++r) screen += cells(r, 0, 80) + colours(r, 0, 80);
        return screen;
    };
    const std::string slow = run(false);
    EXPECT_EQ(line(), typed + text);
    EXPECT_EQ(run(true), slow);
    EXPECT_TRUE(interrupted); // the redraw gave way to the waiting keys
    EXPECT_EQ(shown_text(), typed + text);
}

struct TextOverflow : TextFixture {
    static inline int opened = 0;
    static inline std::string text_when_opened;
    void SetUp() override {
        TextFixture::SetUp();
        ASSERT_TRUE(create_pool());
        opened = 0;
        text_hooks().open_addendum = [] {
            ++opened;
            text_when_opened = text_editor().line;
        };
        set_text_field("C-2-6", 0);
    }
    // Types one more character at the end of a full C-2-6.
    static void type_past_the_end() {
        reset_pushback();
        open_field("C-2-6", rep(300, 'x').c_str());
        slow_keys keys;
        keys.keys = {key_end, 'z', key_f10};
        EDIT_TEXT(0, 0);
    }
};

TEST_F(TextOverflow, TypingPastAFullFieldMovesItIntoTheEmptyAddendum) {
    setting(ls::auto_overflow) = 1;
    type_past_the_end();
    EXPECT_EQ(opened, 1);
    // Broken words lose no cell: all 199 cells hold a character, and z went in after them.
    EXPECT_EQ(text_when_opened, rep(199, 'x') + "z" + rep(101, 'x'));
}

TEST_F(TextOverflow, WithoutTheOptionOrWithAddendumTextAFullFieldRefusesTheCharacter) {
    setting(ls::auto_overflow) = 0;
    int before = bells();
    type_past_the_end();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(line(), rep(300, 'x'));
    EXPECT_EQ(bells(), before + 1);

    setting(ls::auto_overflow) = 1;
    int16_t n = alloc_line();
    std::strcpy(pool_line(n)->text, "already written");
    pool().head[find_section("C-2-6")] = n;
    before = bells();
    type_past_the_end();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(line(), rep(300, 'x'));
    EXPECT_EQ(bells(), before + 1);
}

std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "wxyz ";
    return s;
}

// C-1-3 (four rows of 40) with 155 characters that fill what the flow can show: the word
// that crosses the end of the third row takes four cells of the last row, which still shows
// them as underscores.
const std::string full_c13 = words(15) + "abcdefghi " + words(5) + "klmnopqr " + words(7) + "a";

struct full_field_case {
    const char* name;
    std::vector<uint16_t> keys;
    std::string after; // the text afterwards; the input text when the field refused the key
};

TEST_F(TextTyping, AFieldTakesNoCharacterThatItsFlowCannotShow) {
    setting(ls::auto_overflow) = 0;
    const full_field_case cases[] = {
        {"at the end", {key_end, 'q'}, full_c13},
        {"before the last character, pushing it out", {key_end, key_left, 'q'}, full_c13},
        {"the date at the end", {key_end, key_alt_t}, full_c13},
        {"over the last character",
         {key_ins, key_end, key_left, 'q'},
         full_c13.substr(0, 154) + "q"},
        {"at the start, where the rows still have room", {'q'}, "q" + full_c13},
    };
    for (const full_field_case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_pushback();
        setting(ls::insert_mode) = 1;
        open_field("C-1-3", full_c13.c_str());
        ASSERT_EQ(shown_text(), full_c13);
        ASSERT_EQ(cells(11, 56, 4), "____");
        const int before = bells();
        slow_keys keys;
        keys.keys.assign(c.keys.begin(), c.keys.end());
        keys.keys.push_back(key_f10);
        EDIT_TEXT(0, 0);
        EXPECT_EQ(line(), c.after);
        EXPECT_EQ(shown_text(), c.after);
        EXPECT_EQ(bells(), before + (c.after == full_c13 ? 1 : 0));
    }
}

} // namespace
