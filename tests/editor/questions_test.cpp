// The editor's questions: the box and texts each shows while it waits, every answer key, the
// save of F3 in the exit warning, the review file test, and the screen given back.
#include "editor/editor_hooks.h"
#include "editor/questions.h"
#include "form/report_file.h"

#include "common/fake_keys.h"
#include "common/keys.h"
#include "common/paths_fixture.h"
#include "common/screen.h"
#include "common/windows.h"
#include "platform/video.h"

#include <string>
#include <vector>

namespace {

// Runs each of the editor's questions on a fake keyboard and checks what the user saw, what the
// question returned and what it left behind. The question's window is gone by the time the call
// returns, so a hook copies the video memory and the cursor at the first key read. The
// expect_text, expect_box and expect_cursor helpers look at that copy, while expect_restored
// compares the live screen with the one filled in before the question. A test that asks more than
// once must clear the copy before each call, or it goes on checking the first picture.
std::vector<uint8_t> snapshot() {
    return std::vector<uint8_t>(plat::video_memory(), plat::video_memory() + plat::video_bytes);
}

class Questions : public paths_tree {
  protected:
    fake_keys keys;
    std::vector<uint8_t> before; // the screen before the question
    std::vector<uint8_t> shown;  // the screen at the first key read
    // -1 matches no screen position or cursor shape, so a question that never reads a key fails
    // these checks.
    int cursor_row = -1, cursor_col = -1;
    int shape_first = -1, shape_last = -1;

    void SetUp() override {
        paths_tree::SetUp();
        // Sixteen different attributes, 0x40 to 0x4F, so a text drawn in the wrong colour index
        // cannot pass for the right one.
        for (int i = 0; i < 16; ++i)
            settings()[ls::colour_table + i] = static_cast<uint8_t>(0x40 + i);
        set_location(DATPATH, "C:", "\\DATA\\");
        set_location(DEFPATH, "C:", "\\DEF\\");
        folder("c/DATA");
        folder("c/DEF");
        set_report_name("SMITH.KVT");
        fill_screen();
        before = snapshot();
        keys.before_read = [this] {
            // Only the first read is recorded; later keys of the same question must not replace
            // the picture.
            if (!shown.empty()) return;
            shown = snapshot();
            plat::bios_get_cursor(cursor_row, cursor_col);
            plat::bios_get_cursor_shape(shape_first, shape_last);
        };
    }

    // Letters repeat every 26 cells and attributes every 127, so the same pair returns only after
    // 3302 cells: a block put back in the wrong place shows up in the comparison. The attribute
    // runs from 1 to 127 and is never 0.
    static void fill_screen() {
        uint8_t* v = plat::video_memory();
        for (int i = 0; i < plat::video_bytes; i += 2) {
            v[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
            v[i + 1] = static_cast<uint8_t>(i / 2 % 127 + 1);
        }
    }
    // Text and attributes of the screen at the first key read.
    std::string text_shown(int row, int col, int n) const {
        // A cell is two bytes, character then attribute, with 80 cells to a row: row 11, column 52
        // is cell 932, bytes 1864 and 1865.
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(shown[((row * 80) + col + i) * 2]);
        return s;
    }
    uint8_t attr_shown(int row, int col) const { return shown[(row * 80 + col) * 2 + 1]; }
    void expect_text(int row, int col, const std::string& t) const {
        EXPECT_EQ(t, text_shown(row, col, static_cast<int>(t.size()))) << row << "," << col;
        // Only the first character's attribute is compared, not the whole text's.
        EXPECT_EQ(colour_attribute(10), attr_shown(row, col)) << t;
    }
    // The box frame at the corners given, and the rest of the screen given back afterwards.
    void expect_box(int top, int left, int bottom, int right) const {
        // Stops before indexing an empty copy when no key was read. ASSERT leaves this helper
        // only; the calling test goes on.
        ASSERT_FALSE(shown.empty());
        // 218 and 217 are the top left and bottom right corners of the single-line frame in the PC
        // character set. One cell inside the frame stands for the cleared interior.
        EXPECT_EQ(218, shown[(top * 80 + left) * 2]);
        EXPECT_EQ(217, shown[(bottom * 80 + right) * 2]);
        EXPECT_EQ(' ', shown[((top + 1) * 80 + left + 1) * 2]);
        EXPECT_EQ(colour_attribute(10), shown[((top + 1) * 80 + left + 1) * 2 + 1]);
    }
    void expect_restored() const {
        EXPECT_EQ(before, snapshot());
        // The window level is -1 when no window is open.
        EXPECT_EQ(-1, windows().level);
    }
    void expect_cursor(int row, int col) const {
        EXPECT_EQ(row, cursor_row);
        EXPECT_EQ(col, cursor_col);
    }
};

struct answer_case {
    std::vector<uint16_t> keys; // the keys typed; the last one answers
    int answer;
};

// ---- exit warning -----------------------------------------------------------------------

TEST_F(Questions, ExitWarningAnswersAndIgnoresOtherKeys) {
    // Enter counts as No here. Keys with no meaning are read and dropped until one answers, so 'q'
    // and then Enter still gives 0.
    const answer_case cases[] = {
        {{'N'}, 0},
        {{'n'}, 0},
        {{key_enter}, 0},
        {{'Y'}, 1},
        {{'y'}, 1},
        {{'x', key_esc, key_f2, ' ', 'y'}, 1},
        {{'q', key_enter}, 0},
    };
    for (const auto& c : cases) {
        shown.clear();
        keys.keys.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(c.answer, exit_warning()) << c.keys.size();
        // An empty queue shows that the last key gave the answer and no earlier one ended the
        // question.
        EXPECT_TRUE(keys.keys.empty());
        expect_box(8, 20, 14, 59);
        expect_text(9, 36, "WARNING!");
        expect_text(10, 22, "You Are About To Exit Without Saving");
        expect_text(11, 26, "Exit Without Saving? (Y/N)");
        expect_text(13, 28, "or F3 to Save and Exit");
        // The cursor waits just behind the text: it starts at column 26 and is 26 characters long,
        // which gives 52.
        expect_cursor(11, 52);
        expect_restored();
    }
}

// At namespace scope so that the hook, a lambda without captures, can count in it.
int saves = 0;

TEST_F(Questions, ExitWarningF3SavesAndLeavesAlsoWhenTheUserGaveUpSaving) {
    // The hook returns 0 and then 1; the exit warning must answer 1, leave, in both cases.
    for (int answer : {0, 1}) {
        // Static for the same reason as the counter: the lambda can read it without a capture. It
        // is set anew in each round because its initialisation happens only once.
        static int save_answer;
        save_answer = answer;
        saves = 0;
        editor_hooks().save_files = [] {
            ++saves;
            put_text(24, 0, "Saving...", 9);
            return save_answer;
        };
        shown.clear();
        keys.keys = {'x', key_f3};
        EXPECT_EQ(1, exit_warning());
        EXPECT_EQ(1, saves);
        // "Saving..." is erased with 22 spaces, the rest of the screen given back.
        uint8_t* v = plat::video_memory();
        for (int col = 0; col < 22; ++col) {
            EXPECT_EQ(' ', v[(24 * 80 + col) * 2]);
            EXPECT_EQ(colour_attribute(11), v[(24 * 80 + col) * 2 + 1]);
            // Once checked, the 22 blanked cells get their old contents back, so that
            // expect_restored can compare the whole screen.
            v[(24 * 80 + col) * 2] = before[(24 * 80 + col) * 2];
            v[(24 * 80 + col) * 2 + 1] = before[(24 * 80 + col) * 2 + 1];
        }
        expect_restored();
    }
}

// ---- scan question ----------------------------------------------------------------------

TEST_F(Questions, ScanQuestionEnterMeansYes) {
    const answer_case cases[] = {
        {{'Y'}, 1}, {{'y'}, 1}, {{key_enter}, 1}, {{'N'}, 0}, {{'n'}, 0}, {{key_esc, 'x', 'n'}, 0},
    };
    for (const auto& c : cases) {
        shown.clear();
        keys.keys.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(c.answer, scan_question());
        EXPECT_TRUE(keys.keys.empty());
        expect_box(9, 15, 13, 64);
        expect_text(11, 29, "Scan Data Into Form? Y");
        // The cursor stands on the suggested Y, the 22nd character of the text: 29 + 21 = 50.
        expect_cursor(11, 50);
        expect_restored();
    }
}

// ---- review question --------------------------------------------------------------------

TEST_F(Questions, ReviewWithoutReviewFileOnlyAStartsAnalysis) {
    put("c/DEF/SMITH.$R$"); // another location does not count
    const answer_case cases[] = {
        {{'A'}, 1}, {{'a'}, 1}, {{key_enter}, 0}, {{'x'}, 0}, {{key_esc}, 0},
    };
    for (const auto& c : cases) {
        shown.clear();
        // Starts at 1 so that the 0 expected below proves that the question wrote it.
        questions().view_or_analyse = 1;
        // The second key must stay in the queue. If 'x' were ignored, as the other questions do,
        // the 'A' behind it would be read and the answer would be 1.
        keys.keys = {c.keys[0], 'A'}; // one key only is read
        EXPECT_EQ(c.answer, review_question());
        EXPECT_EQ(1u, keys.keys.size());
        EXPECT_EQ(0, questions().view_or_analyse);
        expect_box(8, 20, 14, 59);
        expect_text(10, 28, "On-Screen Vetrix");
        expect_text(12, 27, "Press A to begin Analysis");
        // Row 9 holds the title only when a review file exists; without one it stays blank and the
        // title moves to row 10.
        EXPECT_EQ(std::string(25, ' '), text_shown(9, 27, 25));
        EXPECT_EQ(15, shape_first); // hidden while it waits
        EXPECT_EQ(0, shape_last);
        int first, last;
        plat::bios_get_cursor_shape(first, last);
        EXPECT_EQ(0, first);
        EXPECT_EQ(7, last);
        expect_restored();
    }
}

TEST_F(Questions, ReviewWithReviewFileEnterViews) {
    // Enter and A both answer 1; only view_or_analyse tells the caller which was chosen, 1 to view
    // and 0 to analyse.
    struct {
        uint16_t key;
        int answer;
        int view;
    } const cases[] = {
        {key_enter, 1, 1}, {'A', 1, 0}, {'a', 1, 0}, {'N', 0, 0}, {key_f3, 0, 0},
    };
    // Looked for in DATPATH, cut at the report path's first ".", also for DEFAULTS.
    const char* names[] = {"SMITH.KVT", "defaults.kvt"};
    put("c/DATA/SMITH.$R$");
    put("c/DATA/DEFAULTS.$R$");
    for (const char* name : names) {
        set_report_name(name);
        for (const auto& c : cases) {
            shown.clear();
            questions().view_or_analyse = 1;
            // Here too a single key is read, whatever it is, and the Enter behind it is left over.
            keys.keys = {c.key, key_enter};
            EXPECT_EQ(c.answer, review_question()) << name << " " << c.key;
            EXPECT_EQ(1u, keys.keys.size());
            EXPECT_EQ(c.view, questions().view_or_analyse);
            expect_box(8, 20, 14, 59);
            expect_text(9, 28, "On-Screen Vetrix");
            expect_text(10, 31, "Analysis Complete");
            expect_text(12, 27, "Press <Return> to View or");
            expect_text(13, 27, "Press A to begin Analysis");
            EXPECT_EQ(15, shape_first);
            expect_restored();
        }
    }
}

// ---- ZAP --------------------------------------------------------------------------------

TEST_F(Questions, ZapEnterMeansNoAndOtherKeysAreIgnored) {
    // Only Y zaps. Enter takes the suggested N, and other keys are skipped.
    const answer_case cases[] = {
        {{'Y'}, 1}, {{'y'}, 1}, {{'N'}, 0}, {{'n'}, 0}, {{key_enter}, 0}, {{key_esc, 'x', 'Y'}, 1},
    };
    static bool addendum_open = false;
    // The question asks this hook which wording to use, so both are tried with the same keys.
    editor_hooks().addendum_mode = [] { return addendum_open; };
    for (bool open : {false, true}) {
        addendum_open = open;
        for (const auto& c : cases) {
            shown.clear();
            keys.keys.assign(c.keys.begin(), c.keys.end());
            EXPECT_EQ(c.answer, zap_question());
            EXPECT_TRUE(keys.keys.empty());
            expect_box(8, 20, 14, 59);
            if (open) {
                expect_text(11, 29, "ZAP Addendum <Y/N>? N");
                expect_cursor(11, 49);
            } else {
                expect_text(11, 30, "ZAP Screen <Y/N>? N");
                expect_cursor(11, 48);
            }
            // In both wordings the cursor stands on the suggested N: 29 + 20 = 49 for the
            // addendum, 30 + 18 = 48 for the screen.
            EXPECT_EQ('N', text_shown(cursor_row, cursor_col, 1)[0]);
            expect_restored();
        }
    }
}

// Needs addendum_mode unset at the start: the hook of the test above, left in place, would choose
// the addendum wording, since its flag ends as true.
TEST_F(Questions, ZapWithoutAnAddendumHookAsksForTheScreen) {
    keys.keys = {'n'};
    EXPECT_EQ(0, zap_question());
    expect_text(11, 30, "ZAP Screen <Y/N>? N");
}

} // namespace
