// The calculator: its window, the total with the typed decimals, F3 putting the total into
// the caller's text, Esc leaving it alone, the screen given back, and the installed editing.
#include "editor/calculator.h"

#include "common/fake_keys.h"
#include "common/keys.h"
#include "common/numbers.h"
#include "common/screen_fixture.h"
#include "editor/editor_hooks.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies every character and attribute byte of video memory, so comparing two copies finds any
// cell that a closed window did not put back.
std::vector<uint8_t> snapshot() {
    return std::vector<uint8_t>(plat::video_memory(), plat::video_memory() + plat::video_bytes);
}

struct Calculator : ScreenTest {
    fake_keys keys;
    std::vector<uint8_t> before;
    std::vector<std::string> totals_shown; // the total area at every key read

    // The copy in before has to follow fill_pattern, because it is what the screen must look like
    // again after each run. The hook runs ahead of a key's delivery, so each entry in totals_shown
    // is the total left by the keys before it, not by the key about to be read.
    void SetUp() override {
        ScreenTest::SetUp();
        fill_pattern();
        before = snapshot();
        keys.before_read = [this] { totals_shown.push_back(text(10, 25, 10)); };
    }
    // The caller's text in the line buffer, with the cursor at `cursor`.
    static void give_text(const char* text, int cursor) {
        // strcpy does not check the length, so the text and its terminator must fit in
        // edit_line_size bytes.
        std::strcpy(simple_line().line, text);
        simple_line().cursor = cursor;
    }
    void type(const std::string& s) {
        // The cast through uint8_t keeps characters above 127 from becoming negative key codes
        // where char is signed. The keys are only queued here; nothing is read until the
        // calculator runs.
        for (char c : s) keys.keys.push_back(static_cast<uint8_t>(c));
    }
    // Level -1 means that no window is open. Checking it next to the picture tells a closed window
    // from one that was merely painted over.
    void expect_restored() {
        EXPECT_EQ(before, snapshot());
        EXPECT_EQ(-1, windows().level);
    }
};

// Each point starts a new count and the largest count wins: "1.5.55" counts 1, then 2, and gives
// 2, while "3." has no digit after its point and gives 0.
TEST(TypedDecimals, MostDigitsAfterAnyPoint) {
    struct {
        const char* text;
        int d;
    } const cases[] = {
        {"12+3", 0}, {"1.5+2.25", 2}, {"2.125 x 3", 3}, {"3.", 0},
        {".5", 1},   {"1.5.55", 2},   {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.d, typed_decimals(c.text)) << c.text;
}

TEST_F(Calculator, TotalShowsTheDecimalsOfTheTypedNumbers) {
    struct {
        const char* line;
        const char* total;
    } const cases[] = {
        {"((120+150)/2)x200", "     27000"},
        {"1.5+2.25", "      3.75"},
        {"2.125 x 3", "     6.375"},
        {"2.50*2", "      5.00"},
        {"12k/4", "      3000"},
        {"1.123456789+1", "2.12345679"}, // at most 8 decimals
        {"1/0", "         0"},           // an expression in error shows zero
        {"2+", "         0"},
        {"10000000000000", "**********"},
    };
    for (const auto& c : cases) {
        // The calculator's data outlives a call, so each case starts from a reset. The recorded
        // totals are emptied too, which makes back() belong to this case alone.
        reset_calculator();
        totals_shown.clear();
        give_text("", 0);
        type(c.line);
        keys.keys.push_back(key_enter);
        // Esc is needed for more than leaving: the read that fetches it is the one that records
        // the total worked out after Enter.
        keys.keys.push_back(key_esc);
        // Esc must not write to start, so it gets a value that the empty line's cursor, 0, could
        // not produce.
        int start = 7;
        EXPECT_EQ(0, calculator(start));
        ASSERT_FALSE(totals_shown.empty());
        EXPECT_EQ(c.total, totals_shown.back()) << c.line; // shown after Enter
        EXPECT_EQ(7, start);
        EXPECT_STREQ("", simple_line().line);
        expect_restored();
    }
}

TEST_F(Calculator, WindowTextsAndColours) {
    std::vector<uint8_t> shown;
    // This replaces the hook from SetUp, so no totals are recorded in this test. Only the first
    // read is kept, when the window is drawn and nothing has been typed.
    keys.before_read = [&] {
        if (shown.empty()) shown = snapshot();
    };
    keys.keys = {key_esc};
    int start = 0;
    calculator(start);
    ASSERT_FALSE(shown.empty());
    auto at = [&](int row, int col, size_t n) {
        std::string s;
        // A cell takes two bytes, character then attribute, with 80 cells to a row: row 7, column
        // 33 starts at byte (560 + 33) * 2 = 1186.
        for (size_t i = 0; i < n; ++i) s += static_cast<char>(shown[((row * 80) + col + i) * 2]);
        return s;
    };
    auto attr_at = [&](int row, int col) { return shown[(row * 80 + col) * 2 + 1]; };
    // These are two opposite corners of the frame, so the window covers rows 6 to 18 and columns
    // 13 to 66.
    EXPECT_EQ(218, shown[(6 * 80 + 13) * 2]);
    EXPECT_EQ(217, shown[(18 * 80 + 66) * 2]);
    EXPECT_EQ("OMX CALCULATOR", at(7, 33, 14));
    EXPECT_EQ(std::string(50, '_'), at(9, 15, 50));
    EXPECT_EQ(colour_attribute(6), attr_at(9, 15));
    EXPECT_EQ("TOTAL =", at(10, 15, 7));
    EXPECT_EQ(colour_attribute(1), attr_at(10, 15));
    EXPECT_EQ("         0", at(10, 25, 10));
    EXPECT_EQ(colour_attribute(8), attr_at(10, 25));
    // Column 34 is the last of the ten total columns, so the colour is checked at both ends of the
    // area.
    EXPECT_EQ(colour_attribute(8), attr_at(10, 34));
    struct {
        int row, col;
        std::string text;
    } const help[] = {
        {12, 15, "+ : Add"},
        {13, 15, "- : Subtract"},
        {14, 15, "x : Multiply"},
        {15, 15, "/ : Divide"},
        {12, 33, "(): Order of Calculation"},
        {14, 33, "Example: ((120+150)/2)x200"},
        {17, 15, "RETURN to TOTAL,  ESC return,  F3 return with value"},
    };
    for (const auto& h : help) {
        EXPECT_EQ(h.text, at(h.row, h.col, h.text.size()));
        EXPECT_EQ(colour_attribute(1), attr_at(h.row, h.col)) << h.text;
    }
    expect_restored();
}

// Plain typing leaves the shown total alone; it is worked out again when the line editing hands a
// key back. Tab, Enter and Up do that here, while Backspace is used up by the editing and turns
// "2+3" into "2+".
TEST_F(Calculator, TotalFollowsEveryKeyHandedBack) {
    give_text("", 0);
    type("2+");
    keys.keys.push_back(key_tab);
    type("3");
    keys.keys.push_back(key_enter);
    keys.keys.push_back(key_backspace);
    type("10");
    keys.keys.push_back(key_up);
    keys.keys.push_back(key_esc);
    int start = 0;
    EXPECT_EQ(0, calculator(start));
    // Each read after a handed-back key sees the new total.
    ASSERT_EQ(10u, totals_shown.size());
    EXPECT_EQ("         0", totals_shown[3]); // "2+" after Tab
    EXPECT_EQ("         0", totals_shown[4]);
    EXPECT_EQ("         5", totals_shown[5]); // "2+3" after Enter
    // Read 8 fetches Up. The line already holds "2+10", but the total is still that of "2+3".
    EXPECT_EQ("         5", totals_shown[8]);
    EXPECT_EQ("        12", totals_shown[9]); // "2+10" after Up
}

TEST_F(Calculator, F3PutsTheTotalAtTheCursor) {
    struct {
        const char* text;
        int cursor;
        const char* line;
        const char* result;
        int after;
    } const cases[] = {
        {"", 0, "2+3", "5", 1},            // an empty field gets the total
        {"abc", 3, "2+3", "abc5", 4},      // at the end: appended
        {"123", 0, "1.5+2.25", "3.75", 4}, // at index 0: the text is replaced
        {"ab cd", 2, "7*6", "ab42 cd", 4}, // inside: the rest moves right
        {"x", 1, "10000000000000", "x**********", 11},
    };
    for (const auto& c : cases) {
        reset_calculator();
        give_text(c.text, c.cursor);
        type(c.line);
        keys.keys.push_back(key_f3);
        // No cursor can be -5, so the later check proves that F3 stored the new cursor in start.
        int start = -5;
        // No Enter comes before F3, so F3 has to work out the total itself. The total goes in
        // without the leading blanks it has in the window.
        EXPECT_EQ(1, calculator(start)) << c.text;
        EXPECT_STREQ(c.result, simple_line().line);
        EXPECT_EQ(c.after, simple_line().cursor);
        EXPECT_EQ(c.after, start);
        expect_restored();
    }
}

TEST_F(Calculator, InsertedTotalStaysInsideTheLineBuffer) {
    // The buffer holds edit_line_size - 1 characters and a terminator. Adding 6 to this text would
    // pass that by 4, so the last four letters are dropped and the inserted total stays whole.
    std::string full(edit_line_size - 3, 'a');
    give_text(full.c_str(), 5);
    type("123456");
    keys.keys.push_back(key_f3);
    int start = 0;
    EXPECT_EQ(1, calculator(start));
    std::string expected =
        std::string(5, 'a') + "123456" + std::string(edit_line_size - 1 - 11, 'a');
    EXPECT_EQ(expected, simple_line().line);
    EXPECT_EQ(11, start);
}

TEST_F(Calculator, EscLeavesTheCallersTextAndCursor) {
    give_text("hello", 2);
    type("5*5");
    keys.keys.push_back(key_enter);
    type("+1");
    keys.keys.push_back(key_esc);
    // start differs from the line's cursor, 2, so a mix-up of the two would show.
    int start = 3;
    EXPECT_EQ(0, calculator(start));
    EXPECT_STREQ("hello", simple_line().line);
    EXPECT_EQ(2, simple_line().cursor);
    EXPECT_EQ(3, start);
    // Esc also brings the total up to date: 5*5+1 is 26, although Enter was last pressed at 25.
    EXPECT_STREQ("        26", calculator_data().total);
    expect_restored();
}

// An installed editing: its own line buffer and a script of what each edit leaves.
struct installed {
    char line[edit_line_size] = {};
    int cursor = 0;
    std::vector<layout_def> prepared;
    std::vector<int> starts;
};
// The callbacks below capture nothing, so what they share with the test has to live at namespace
// scope.
installed ed;

TEST_F(Calculator, WorksThroughTheInstalledEditing) {
    ed = {};
    std::strcpy(ed.line, "total: ");
    ed.cursor = 7;
    // The calculator gets pointers to this line and cursor and works on them directly. The prepare
    // callback overwrites "total: ", so the caller's text must be saved before it is called.
    editor_hooks().calculator = line_editing{ed.line, &ed.cursor,
                                             [](const layout_def& l, const char* text) {
                                                 ed.prepared.push_back(l);
                                                 std::strcpy(ed.line, text);
                                                 ed.cursor = 0;
                                             },
                                             [](int start) {
                                                 ed.starts.push_back(start);
                                                 // Each edit ends by pushing the key it hands back.
                                                 // The first leaves an expression and Enter; the
                                                 // second changes nothing and pushes F3, which ends
                                                 // the loop.
                                                 if (ed.starts.size() == 1) {
                                                     std::strcpy(ed.line, "0.5x3");
                                                     ed.cursor = 5;
                                                     push_key(key_enter);
                                                 } else {
                                                     push_key(key_f3);
                                                 }
                                             }};
    int start = 0;
    EXPECT_EQ(1, calculator(start));
    ASSERT_EQ(1u, ed.prepared.size());
    const layout_def& l = ed.prepared[0];
    EXPECT_EQ(50, l.total);
    EXPECT_EQ(9, l.row);
    EXPECT_EQ(15, l.col);
    EXPECT_EQ(50, l.print_len);
    EXPECT_EQ(50, l.screen_len);
    EXPECT_EQ((std::vector<int>{0, 5}), ed.starts); // each edit from the current cursor
    // 0.5x3 gives 1.5 with one decimal. Its three characters go in at index 7, which moves the
    // cursor to 10.
    EXPECT_STREQ("total: 1.5", ed.line);
    EXPECT_EQ(10, ed.cursor);
    EXPECT_EQ(10, start);
    expect_restored();
}

TEST_F(Calculator, SimpleLineHandsBackAtTheEdges) {
    const layout_def l = {5, 3, 10, 5, 5, 0, 0, 0, 0};
    simple_line_prepare(l, "abcdefg"); // cut to the capacity
    EXPECT_STREQ("abcde", simple_line().line);
    EXPECT_EQ("abcde", text(3, 10, 5));
    // Left at index 0 and Right behind the last character cannot move, so the edit ends and the
    // key can be read again with get_key.
    keys.keys = {key_left};
    simple_line_edit(0);
    EXPECT_EQ(key_left, get_key());
    keys.keys = {key_right};
    simple_line_edit(5);
    EXPECT_EQ(key_right, get_key());
    // From "abcde": Home and Del leave "bcde", End and Backspace "bcd", Left goes to index 2, and
    // X and Y make "bcXYd", which fills the five places.
    keys.keys = {key_home, key_del, key_end, key_backspace, key_left, 'X', 'Y', 'Z', key_enter};
    simple_line_edit(2);
    EXPECT_EQ(key_enter, get_key());
    EXPECT_STREQ("bcXYd", simple_line().line); // Z beeps: the line is full
    EXPECT_EQ("bcXYd", text(3, 10, 5));
}

} // namespace
