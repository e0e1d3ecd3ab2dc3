// The main menu: its screen, the answer and side effects of every key, the form-information
// screen and the help screen it opens.
#include "form/shared_run.h"
#include "menu/main_menu.h"

#include "menu/menu_hooks.h"
#include "menu_fixture.h"

#include <fstream>
#include <vector>

namespace {

// Drives the main menu with scripted keys and checks what it shows, returns and changes. The
// screen matters only while the menu waits, so tests look at it in before_read, which runs ahead
// of each key read, and count the reads to know which moment they see. Every script must end with
// a key that makes main_menu return. The hooks' call log and the save-on-exit flag live outside
// the fixture object, so a test that depends on them sets them first.
struct MainMenu : menu_test {
    // An 80-column row of blanks with `parts` placed at their columns.
    static std::string expect_row(std::initializer_list<std::pair<int, std::string>> parts) {
        std::string s(80, ' ');
        for (const auto& [col, t] : parts) s.replace(col, t.size(), t);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    static std::string line(int n) { return std::string(n, '\xC4'); }
    // The number after `label` in `text`, or -1 when the rest is not all digits.
    static long long figure(const std::string& text, const std::string& label) {
        // A wrong label and a label with nothing after it both give -1, so callers that ask for
        // more than 0 reject a malformed line as well as a zero.
        if (text.compare(0, label.size(), label) != 0 || text.size() == label.size()) return -1;
        long long v = 0;
        for (char c : text.substr(label.size())) {
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    }
};

TEST_F(MainMenu, ScreenShowsPagesCommandsFramesAndVersion) {
    std::vector<std::string> rows;
    // The rows are copied here and compared after the menu has returned, when the screen may no
    // longer hold them.
    keys.before_read = [&] {
        for (int r = 0; r < 25; ++r) rows.push_back(row(r));
        EXPECT_EQ(0, colour(0, 31));  // title
        EXPECT_EQ(5, colour(1, 26));  // the selection prompt
        EXPECT_EQ(1, colour(6, 24));  // page items
        EXPECT_EQ(1, colour(23, 33)); // commands
        EXPECT_EQ(3, colour(4, 22));  // frames and dividers
        EXPECT_EQ(3, colour(9, 40));
        EXPECT_EQ(3, colour(21, 58)); // the release version
        EXPECT_EQ(11, colour(3, 0));  // background
        // Starting from -1, a value the cursor calls do not fill in cannot pass for a real
        // position or shape.
        int r = -1, c = -1, first = -1, last = -1;
        plat::bios_get_cursor(r, c);
        plat::bios_get_cursor_shape(first, last);
        EXPECT_EQ(1, r);
        // The prompt starts at column 26 and the blank between the brackets is 25 characters
        // further on: 26 + 25 = 51.
        EXPECT_EQ(51, c); // between "<" and ">"
        EXPECT_EQ(0, first);
        EXPECT_EQ(7, last);
    };
    keys.keys = {key_f4};
    EXPECT_EQ(key_f4, main_menu());
    // 25 rows also mean exactly one key read. The assertion stops the test before the loop below
    // could index past the end.
    ASSERT_EQ(25u, rows.size());

    const std::string side = "\xB3";
    const std::string divider = "\xC3" + line(35) + "\xB4";
    const std::string expected[25] = {
        expect_row({{31, "REINSPECTION FORM"}}),
        expect_row({{26, "Please Make a Selection < >"}}),
        expect_row({{27, "F3 to Exit"}, {40, "<ALT-H> Help"}}),
        "",
        expect_row({{22, "\xDA" + line(35) + "\xBF"}}),
        expect_row({{22, side}, {58, side}}),
        expect_row({{22, side}, {24, "A. Subject"}, {58, side}}),
        expect_row({{22, divider}}),
        expect_row({{22, side}, {24, "B. Per Plans & Specifications"}, {58, side}}),
        expect_row({{22, divider}}),
        expect_row({{22, side}, {24, "C. Valuation Section"}, {58, side}}),
        expect_row({{22, divider}}),
        expect_row({{22, side}, {24, "D. Certification"}, {58, side}}),
        expect_row({{22, side}, {58, side}}),
        expect_row({{22, "\xC0" + line(35) + "\xD9"}}),
        "",
        expect_row({{14, "\xDA" + line(50) + "\xBF"}}),
        expect_row({{14, side}, {65, side}}),
        expect_row({{14, side}, {16, "E. Invoice"}, {40, "F. Letter of Transmittal"}, {65, side}}),
        expect_row({{14, side}, {16, "G. Extra Photo Pages"}, {40, "H. Custom"}, {65, side}}),
        expect_row({{14, side}, {65, side}}),
        expect_row({{14, "\xC0" + line(50) + "\xD9"}, {58, "1.63.??"}}),
        "",
        expect_row({{11, "<Alt> P - PRINT"}, {33, "<Alt> D - DRAW"}, {51, "<Alt> A - ADDENDUM"}}),
        "",
    };
    for (int r = 0; r < 25; ++r) EXPECT_EQ(expected[r], rows[r]) << "row " << r;
}

// Each case: the keys typed, what the questions answer, the save-on-exit flag before, and
// the menu's answer, the flag after and which hooks were called.
struct key_case {
    const char* name;
    std::vector<uint16_t> keys;
    int exit_answer, scan_answer, review_answer;
    // Where the flag before and after differ, the key itself has to change it, so a menu that
    // leaves the flag alone fails the case.
    bool flag_before;
    int answer;
    bool flag_after;
    int exit_warnings, scans, reviews, sections;
};

TEST_F(MainMenu, EveryKeyAnswersOrGoesOn) {
    // Where a key is ignored, refused or cancelled, the script goes on with one that does return,
    // such as F4. A confirmed Esc answers as F3 and clears the flag, while a refused Esc sets it,
    // even if it was clear before.
    const key_case cases[] = {
        {"lower-case c", {'c'}, 0, 0, 0, true, 'C', true, 0, 0, 0, 0},
        {"upper-case A", {'A'}, 0, 0, 0, true, 'A', true, 0, 0, 0, 0},
        {"other keys ignored",
         {'i', '1', key_f1, key_enter, 'h'},
         0,
         0,
         0,
         true,
         'H',
         true,
         0,
         0,
         0,
         0},
        {"F3", {key_f3}, 0, 0, 0, true, key_f3, true, 0, 0, 0, 0},
        {"F4", {key_f4}, 0, 0, 0, false, key_f4, false, 0, 0, 0, 0},
        {"Esc confirmed", {key_esc}, 1, 0, 0, true, key_f3, false, 1, 0, 0, 0},
        {"Esc refused", {key_esc, key_f4}, 0, 0, 0, false, key_f4, true, 1, 0, 0, 0},
        {"Alt-P", {key_alt_p}, 0, 0, 0, false, key_alt_p, true, 0, 0, 0, 0},
        {"Alt-R cancelled", {key_alt_r, key_f4}, 0, 0, 0, false, key_f4, false, 0, 0, 1, 0},
        {"Alt-R agreed", {key_alt_r}, 0, 0, 1, false, key_alt_r, true, 0, 0, 1, 0},
        {"Alt-I refused", {key_alt_i, key_f4}, 0, 0, 0, false, key_f4, false, 0, 1, 0, 0},
        {"Alt-I agreed", {key_alt_i}, 0, 1, 0, false, key_alt_i, true, 0, 1, 0, 0},
        {"Alt-A", {key_alt_a, 'd'}, 0, 0, 0, false, 'D', false, 0, 0, 0, 1},
        {"Alt-D cancelled", {key_alt_d, key_esc, key_f4}, 0, 0, 0, false, key_f4, true, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is one static object, so without this the counts of the previous case would add
        // to this one.
        hooks_seen() = hook_log{};
        hooks_seen().exit_answer = c.exit_answer;
        hooks_seen().scan_answer = c.scan_answer;
        hooks_seen().review_answer = c.review_answer;
        shared_run().save_on_exit = c.flag_before;
        keys.keys.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(c.answer, main_menu());
        // A key left over means the menu returned too early, for instance on an Esc that was
        // refused.
        EXPECT_TRUE(keys.keys.empty());
        EXPECT_EQ(c.flag_after, shared_run().save_on_exit);
        EXPECT_EQ(c.exit_warnings, hooks_seen().exit_warning);
        EXPECT_EQ(c.scans, hooks_seen().scan);
        EXPECT_EQ(c.reviews, hooks_seen().review);
        EXPECT_EQ(c.sections, hooks_seen().sections);
        // Level -1 means that no window is open, so whatever a key opened, as in the cancelled
        // Alt-D case, has been closed again.
        EXPECT_EQ(-1, windows().level);
    }
}

TEST_F(MainMenu, F2SavesBlanksTheStatusRowAndRedrawsTheTexts) {
    // Replaces the hook set by the fixture. It has to be a lambda without captures, since the
    // hooks are plain functions, and so it counts through hooks_seen().
    menu_hooks().save_files = [] {
        ++hooks_seen().save;
        put_text(24, 0, "Saving...", 9);
        // These 21 characters cover columns 26 to 46, the larger part of the prompt, so the prompt
        // is whole at the next read only if the menu draws its texts again.
        put_text(1, 26, "Disk full: replace it", 9); // a question of the save over the menu
        return 0;
    };
    keys.keys = {key_f2, key_f4};
    int reads = 0;
    keys.before_read = [&] {
        // The first read fetches F2 itself; only at the second has the save run and the menu
        // cleaned up after it.
        if (++reads != 2) return;
        EXPECT_EQ(1, hooks_seen().save);
        EXPECT_EQ("", row(24));
        EXPECT_EQ(11, colour(24, 0));
        EXPECT_EQ("Please Make a Selection < >", text(1, 26, 27));
    };
    EXPECT_EQ(key_f4, main_menu());
    EXPECT_EQ(2, reads);
}

TEST_F(MainMenu, UnwiredQuestionsAndSectionsMenuBeepAndTheMenuGoesOn) {
    // Takes away the hooks that SetUp installed, leaving the menu with its defaults.
    reset_menu_hooks();
    keys.keys = {key_esc, key_alt_r, key_alt_i, key_alt_a, key_f4};
    uint32_t bells = plat::session().bells;
    EXPECT_EQ(key_f4, main_menu());
    // Four of the five keys need a hook and beep once each; F4 just returns. The count is taken
    // relative to the start because the session's total need not begin at zero.
    EXPECT_EQ(bells + 4, plat::session().bells);
    // An unwired exit question counts as a refusal, so Esc leaves the menu open and the flag set.
    EXPECT_TRUE(shared_run().save_on_exit);
}

TEST_F(MainMenu, F2WithoutAWiredSaveWritesTheReportWhereItLives) {
    reset_menu_hooks();
    // The default save builds its path from this location and the report name given in SetUp, here
    // C:\DATA\SMITH.KVT. The folder must exist beforehand, as the next test shows.
    set_location(DATPATH, "C:", "\\DATA\\");
    folder("c/DATA");
    keys.keys = {key_f2, key_f4};
    std::string status;
    int reads = 0;
    keys.before_read = [&] {
        if (++reads == 2) status = row(24);
    };
    EXPECT_EQ(key_f4, main_menu());
    ASSERT_TRUE(exists("c/DATA/SMITH.KVT"));
    // Only the length is compared, so this proves a complete file but not its contents.
    EXPECT_EQ(report_size(), get("c/DATA/SMITH.KVT").size());
    EXPECT_EQ("", status); // "Saving..." blanked
}

TEST_F(MainMenu, F2AsksWhileTheReportCannotBeWrittenAndRedrawsTheTexts) {
    reset_menu_hooks();
    set_location(DATPATH, "C:", "\\NOPE\\"); // no such folder
    // Four reads follow: F2 at the menu, R at the first question, A at the question asked again
    // after the retry, and F4 back at the menu. message_rows holds row 23 at each of them, in that
    // order.
    keys.keys = {key_f2, 'r', 'a', key_f4};
    std::vector<std::string> message_rows;
    keys.before_read = [&] { message_rows.push_back(row(23)); };
    EXPECT_EQ(key_f4, main_menu());
    ASSERT_EQ(4u, message_rows.size());
    const std::string question = "    Error writing C:\\NOPE\\SMITH.KVT:  A=Abort/R=Retry \b";
    // Only the start of the row is compared, leaving open what stands to the right of the
    // question. A shorter row gives a shorter string and fails without an exception.
    EXPECT_EQ(question, message_rows[1].substr(0, question.size()));
    EXPECT_EQ(question, message_rows[2].substr(0, question.size())) << "R tries again";
    EXPECT_NE(std::string::npos, message_rows[3].find("<Alt> P - PRINT")) << "A: the menu again";
    EXPECT_FALSE(exists("c/NOPE"));
}

TEST_F(MainMenu, FormInformationShowsVersionsAndMemoryThenTheMenuAgain) {
    keys.keys = {key_alt_t, ' ', key_f4};
    std::vector<std::string> info;
    std::string title_after;
    int reads = 0;
    // Read 1 is the menu taking Alt-T, read 2 the information screen waiting for any key, and read
    // 3 the menu drawn again.
    keys.before_read = [&] {
        ++reads;
        if (reads == 2)
            for (int r = 0; r < 13; ++r) info.push_back(row(r));
        if (reads == 3) title_after = row(0);
    };
    EXPECT_EQ(key_f4, main_menu());
    ASSERT_EQ(13u, info.size());
    EXPECT_EQ("Form: REINSPECTION FORM", info[0]);
    EXPECT_EQ("Compile version: 021992", info[1]);
    EXPECT_EQ("Release version: 1.63.??", info[2]);
    EXPECT_EQ("", info[3]);
    EXPECT_EQ("Heap:", info[4]);
    EXPECT_GT(figure(info[5], "_memavl()="), 0) << info[5]; // never a false zero
    EXPECT_GT(figure(info[6], "stackavail()="), 0) << info[6];
    EXPECT_GT(figure(info[7], "sbrk(0)="), 0) << info[7];
    EXPECT_EQ("", info[8]);
    EXPECT_GT(figure(info[9], "Free system memory: "), 0) << info[9];
    EXPECT_GT(figure(info[10], "ds="), 0) << info[10];
    EXPECT_GT(figure(info[11], "cs="), 0) << info[11];
    EXPECT_EQ("", info[12]);
    EXPECT_EQ(std::string(31, ' ') + "REINSPECTION FORM", title_after);
}

TEST_F(MainMenu, AltHShowsTheMenusHelpScreen) {
    {
        // The enclosing block closes the stream, which flushes the file before the menu opens it.
        std::ofstream out(root / "c" / "FORM.HLP", std::ios::binary);
        for (int i = 0; i < 8; ++i) {
            out.write("8 bytes.", 8);
            // Each screen is 8 header bytes and 80 x 25 = 2000 cells of character and attribute,
            // 4008 bytes in all. Screen i is filled with the digit i, so the text shown tells
            // which one was read.
            for (int cell = 0; cell < 2000; ++cell) out.put(static_cast<char>('0' + i)).put(1);
        }
    }
    keys.keys = {key_alt_h, key_esc, key_f4};
    std::string shown, after;
    int reads = 0;
    keys.before_read = [&] {
        ++reads;
        if (reads == 2) shown = text(0, 0, 3);
        if (reads == 3) after = text(0, 31, 17);
    };
    EXPECT_EQ(key_f4, main_menu());
    // The menu's help is the seventh screen, index 6, which starts at byte 6 x 4008 = 24048. A
    // wrong index or record size would show other characters.
    EXPECT_EQ("666", shown);
    EXPECT_EQ("REINSPECTION FORM", after);
}

} // namespace
