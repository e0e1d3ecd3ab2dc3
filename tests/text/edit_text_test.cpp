// EDIT_TEXT's key table in field, addendum and prompt mode: which keys edit, which move,
// which are handed back to the caller, which beep; ruler lines; the dispatch of the keys
// whose work lies in other modules.
#include "common/common_hooks.h"
#include "text/text_hooks.h"
#include "text_fixture.h"

#include <string>
#include <vector>

namespace {

// Feeds EDIT_TEXT queues of keys and compares what it leaves behind: the result, the pushback
// stack, the line, the cursor and the bells rung. open sets the mode, layout and text, and its
// answer goes to EDIT_TEXT as the prompt flag, so a ruler is addendum mode with a ruler line set.
// A call ends when a key is handed back or an addendum line is full, so the queues end with such a
// key. The editor state and pushback stack are shared between calls, so the tests reset the stack
// before they call EDIT_TEXT again. The last two tests register handlers and check which keys
// reach them.
enum class edit_mode { field, addendum, ruler, prompt };

// text and start are the line and cursor index before the call; after, cursor and bells describe
// what it leaves. Keys before the last one must be dealt with inside EDIT_TEXT, otherwise it
// returns early and keys stay in the queue.
struct key_case {
    const char* name;
    edit_mode mode;
    std::string text;
    int start;
    std::vector<uint16_t> keys; // the last one is handed back (or fills an addendum line)
    // It also selects the expected result: 0 stands for edit_at_capacity, another value for
    // edit_handed_back.
    uint16_t pushed;            // the key left on the pushback stack; 0: none
    std::string after;
    int cursor;
    // Bells rung by this case alone, for all its keys together.
    int bells;
};

// A ruler without stops, exactly as wide as the 78-cell addendum layout.
const std::string ruler(78, '\xF9');

struct EditText : TextFixture {
    // Sets the mode's field up with `text`; answers the prompt flag for EDIT_TEXT.
    static int open(edit_mode m, const std::string& text) {
        // Both settings are written on each call, so a case can't inherit the mode of the one
        // before.
        set_addendum_mode(m == edit_mode::addendum || m == edit_mode::ruler);
        set_ruler_line(m == edit_mode::ruler ? 7 : -1);
        if (m == edit_mode::field) {
            SCREEN_CONVERT(layout_of("C-2-6"));
        } else if (m == edit_mode::prompt) {
            // The first three numbers are width, row and column, as layout_of fills them: 40 cells
            // on row 20 from column 29.
            SCREEN_CONVERT(layout_def{40, 20, 29, 40, 40, 0, 0, 0, 0});
        } else {
            // 78 cells wide, so a 78th character fills the line.
            SCREEN_CONVERT(layout_def{78, 17, 1, 78, 78, 15, 1, 78, 78});
        }
        INIT_TEXT(text.c_str());
        return m == edit_mode::prompt;
    }
};

TEST_F(EditText, KeysActByMode) {
    using m = edit_mode;
    // The spaces are at 3 and 7, the words start at 0, 4 and 8, and 13 is the index after the last
    // character. Ctrl-Right from 0 therefore gives 4, and Ctrl-Left from 10 gives 8.
    const std::string t = "one two three"; // 13 characters
    // Ends the cases whose keys are handled inside the editor, so that the call returns and its
    // effects can be checked.
    const uint16_t f10 = key_f10;          // handed back in every mode
    // Stops in the first two cells and 76 dots: still 78 characters, because ruler keys overtype
    // and don't change the length.
    const std::string r_lr = "LR" + std::string(76, '\xF9');
    // The same key is often listed for several modes, because the mode decides its effect: Del
    // stays in the editor in a field, a prompt or a ruler, but in an addendum it deletes and is
    // then handed back. Enter after one leading space blanks a field, while a prompt keeps " x".
    // In the capacity case 77 characters and an 'x' make 78; the cursor ends at 78, one past the
    // last index, and no key is pushed back.
    const key_case cases[] = {
        // ---- field mode ----
        {"field: Up at index 0 is handed back", m::field, t, 0, {key_up}, key_up, t, 0, 0},
        {"field: Left at index 0", m::field, t, 0, {key_left}, key_left, t, 0, 0},
        {"field: Right at the end of the text", m::field, t, 13, {key_right}, key_right, t, 13, 0},
        {"field: Ctrl-Right to the next words", m::field, t, 0, {key_ctrl('F'), f10}, f10, t, 4, 0},
        {"field: Ctrl-Right ends at the end",
         m::field,
         t,
         8,
         {key_ctrl_right, key_ctrl_right, f10},
         f10,
         t,
         13,
         0},
        {"field: Ctrl-Left at index 0 does nothing",
         m::field,
         t,
         0,
         {key_ctrl_left, f10},
         f10,
         t,
         0,
         0},
        {"field: Ctrl-Left to the start of the word",
         m::field,
         t,
         10,
         {key_ctrl('A'), f10},
         f10,
         t,
         8,
         0},
        {"field: Down without a row below", m::field, t, 2, {key_down}, key_down, t, 2, 0},
        {"field: Home and End", m::field, t, 5, {key_end, f10}, f10, t, 13, 0},
        {"field: ^K beeps twice", m::field, t, 0, {key_ctrl('K'), key_alt_i, f10}, f10, t, 0, 4},
        {"field: ^B and unknown keys beep",
         m::field,
         t,
         0,
         {key_ctrl('B'), key_alt_q, f10},
         f10,
         t,
         0,
         2},
        {"field: Alt-= is handed back", m::field, t, 0, {key_alt_equals}, key_alt_equals, t, 0, 0},
        {"field: Alt-C is handed back", m::field, t, 0, {key_alt_c}, key_alt_c, t, 0, 0},
        {"field: Del deletes and stays", m::field, t, 0, {key_del, f10}, f10, "ne two three", 0, 0},
        {"field: ^T deletes a word", m::field, t, 4, {key_ctrl('T'), f10}, f10, "one three", 4, 0},
        {"field: ^Y clears", m::field, t, 5, {key_ctrl('Y'), f10}, f10, "", 0, 0},
        {"field: Backspace at index 0 does nothing",
         m::field,
         t,
         0,
         {key_backspace, f10},
         f10,
         t,
         0,
         0},
        {"field: Backspace", m::field, t, 3, {key_backspace, f10}, f10, "on two three", 2, 0},
        {"field: Enter after one leading space blanks the field",
         m::field,
         " old text",
         1,
         {key_enter},
         key_enter,
         "",
         0,
         0},
        {"field: Enter keeps other texts", m::field, t, 1, {key_enter}, key_enter, t, 1, 0},
        {"field: Esc and PgDn are handed back", m::field, t, 0, {key_esc}, key_esc, t, 0, 0},
        {"field: F6 and Alt-A beep while nobody handles them",
         m::field,
         t,
         0,
         {key_f6, key_shift_f6, key_alt_f6, key_alt_a, f10},
         f10,
         t,
         0,
         4},
        // ---- addendum mode ----
        {"addendum: Up is handed back", m::addendum, t, 5, {key_up}, key_up, t, 5, 0},
        {"addendum: Down is handed back",
         m::addendum,
         t,
         5,
         {key_ctrl('X')},
         key_ctrl('X'),
         t,
         5,
         0},
        {"addendum: Del deletes, then is handed back",
         m::addendum,
         t,
         0,
         {key_del},
         key_del,
         "ne two three",
         0,
         0},
        {"addendum: ^T deletes, then is handed back",
         m::addendum,
         t,
         4,
         {key_ctrl('T')},
         key_ctrl('T'),
         "one three",
         4,
         0},
        {"addendum: Ctrl-Left at index 0 is handed back",
         m::addendum,
         t,
         0,
         {key_ctrl_left},
         key_ctrl_left,
         t,
         0,
         0},
        {"addendum: Ctrl-Right at the end is handed back",
         m::addendum,
         t,
         13,
         {key_ctrl('F')},
         key_ctrl('F'),
         t,
         13,
         0},
        {"addendum: ^K is handed back", m::addendum, t, 0, {key_ctrl('K')}, key_ctrl('K'), t, 0, 0},
        {"addendum: Ctrl-PgDn is handed back",
         m::addendum,
         t,
         0,
         {key_ctrl_pgdn},
         key_ctrl_pgdn,
         t,
         0,
         0},
        {"addendum: F6 is handed back", m::addendum, t, 0, {key_f6}, key_f6, t, 0, 0},
        {"addendum: Alt-F6 and Alt-= beep",
         m::addendum,
         t,
         0,
         {key_alt_f6, key_alt_equals, f10},
         f10,
         t,
         0,
         2},
        {"addendum: ^B is handed back", m::addendum, t, 0, {key_ctrl('B')}, key_ctrl('B'), t, 0, 0},
        {"addendum: Alt-A is ignored", m::addendum, t, 0, {key_alt_a, f10}, f10, t, 0, 0},
        {"addendum: ^Y is handed back", m::addendum, t, 3, {key_ctrl('Y')}, key_ctrl('Y'), t, 3, 0},
        {"addendum: Backspace at index 0 stays",
         m::addendum,
         t,
         0,
         {key_backspace, f10},
         f10,
         t,
         0,
         0},
        {"addendum: the 78th character fills the line",
         m::addendum,
         std::string(77, 'w'),
         77,
         {'x'},
         0,
         std::string(77, 'w') + "x",
         78,
         0},
        // ---- a ruler line ----
        {"ruler: stop letters overtype in capitals, others are ignored",
         m::ruler,
         ruler,
         0,
         {'l', 'x', 'r', f10},
         f10,
         r_lr,
         2,
         0},
        {"ruler: Backspace puts the dot back",
         m::ruler,
         r_lr,
         2,
         {key_backspace, f10},
         f10,
         "L" + std::string(77, '\xF9'),
         1,
         0},
        {"ruler: Del puts the dot back and stays",
         m::ruler,
         r_lr,
         0,
         {key_del, f10},
         f10,
         std::string(1, '\xF9') + "R" + std::string(76, '\xF9'),
         0,
         0},
        {"ruler: word moves, ^T, Alt-T and F6 are ignored",
         m::ruler,
         r_lr,
         1,
         {key_ctrl_left, key_ctrl('T'), key_alt_t, key_f6, key_alt_c, f10},
         f10,
         r_lr,
         1,
         0},
        // ---- prompt mode ----
        {"prompt: document keys and Alt-C beep",
         m::prompt,
         t,
         0,
         {key_f6, key_alt_f6, key_alt_c, key_alt_equals, f10},
         f10,
         t,
         0,
         4},
        {"prompt: ^K beeps twice, Alt-H and Alt-A do nothing",
         m::prompt,
         t,
         0,
         {key_ctrl('K'), key_alt_h, key_alt_a, f10},
         f10,
         t,
         0,
         2},
        {"prompt: Enter is handed back as typed",
         m::prompt,
         " x",
         1,
         {key_enter},
         key_enter,
         " x",
         1,
         0},
        {"prompt: Del stays in the prompt",
         m::prompt,
         t,
         0,
         {key_del, f10},
         f10,
         "ne two three",
         0,
         0},
        {"prompt: ^Y clears", m::prompt, t, 4, {key_ctrl('Y'), f10}, f10, "", 0, 0},
        {"prompt: Up at index 0 is handed back", m::prompt, t, 0, {key_up}, key_up, t, 0, 0},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before usually left its last key on the stack. Without the reset it would still
        // be there, and the check of the stack's top would count it too.
        reset_pushback();
        const int prompt = open(c.mode, c.text);
        slow_keys keys;
        keys.keys.assign(c.keys.begin(), c.keys.end());
        // The bell count belongs to the session and runs on from case to case, so just the
        // difference is compared.
        const int bells_before = bells();
        const int result = EDIT_TEXT(c.start, prompt);
        // A key left here means that EDIT_TEXT returned before it reached the end of the list.
        EXPECT_TRUE(keys.keys.empty());
        EXPECT_EQ(result, c.pushed ? edit_handed_back : edit_at_capacity);
        // top is the index of the newest entry: 0 means exactly one key was handed back, -1 that
        // the stack is empty.
        EXPECT_EQ(pushback().top, c.pushed ? 0 : -1);
        // With nothing pushed back and the queue used up, peek_key must answer 0, which is also
        // the value of pushed in that case.
        EXPECT_EQ(peek_key(), c.pushed);
        EXPECT_EQ(line(), c.after);
        EXPECT_EQ(text_editor().cursor, c.cursor);
        EXPECT_EQ(bells() - bells_before, c.bells);
    }
}

TEST_F(EditText, CursorMovesOverTheRows) {
    // Row 14 holds the first 39 cells from column 21, row 15 the next 40 from column 20.
    const std::string text = std::string(38, 'a') + " " + std::string(30, 'b');
    // Opened once for all the moves, since none of them changes the text. It has 38 + 1 + 30 = 69
    // characters: indexes 0 to 38 are on row 14 and 39 to 68 on row 15, so 69 is the end.
    open(edit_mode::field, text);
    struct move_case {
        int start;
        uint16_t key;
        int cursor;
    };
    // Up and Down keep the screen column, not the index within the row, and the rows start one
    // column apart. Index 5 is column 21 + 5 = 26, which on row 15 is index 39 + (26 - 20) = 45.
    // The last two moves cross the row border in both directions, between 38 and 39.
    for (const move_case& c : {
             move_case{5, key_down, 45},  // column 26 on row 15 is index 39 + 6
             move_case{45, key_up, 5},    // and back
             move_case{30, key_down, 69}, // no column 51 below: the end of the text
             move_case{39, key_up, 0},    // column 20 is left of row 14: its first index
             move_case{39, key_left, 38}, // from the start of row 15 to the end of row 14
             move_case{38, key_right, 39},
         }) {
        SCOPED_TRACE(c.start);
        reset_pushback();
        slow_keys keys;
        // F10 ends the call without moving the cursor, so the position checked is the one the
        // first key gave.
        keys.keys = {c.key, key_f10};
        EDIT_TEXT(c.start, 0);
        EXPECT_EQ(text_editor().cursor, c.cursor);
    }
}

// The keys whose work lies in other modules reach the handlers registered for them.
struct EditTextHooks : EditText {
    // Static, because document_key is a static function and the lambdas capture nothing, so the
    // handlers have no fixture object to write to.
    static inline std::vector<uint16_t> seen;
    static inline std::vector<int> help;
    static inline int addendum_opened = 0;
    void SetUp() override {
        EditText::SetUp();
        // Static members outlive a test, so what an earlier one recorded has to be cleared here.
        seen.clear();
        help.clear();
        addendum_opened = 0;
    }
    // A small document command: F6 starts it, digits are taken by it, Enter ends it, and other
    // keys go back to the editor. The key comes by reference, so the handler can change which key
    // is handed back.
    static document_result document_key(uint16_t& key) {
        // Recorded before Enter is rewritten, so the list shows the key as it was typed.
        seen.push_back(key);
        if (key == key_f6) {
            // A nonzero doc_command marks a command as being typed; from then on the editor offers
            // ordinary keys such as '3' and Left to the handler too.
            text_editor().doc_command = 1;
            return document_result::done;
        }
        if (key == key_enter) {
            // The command is over before the key is handed back, so later keys aren't taken for
            // part of it.
            text_editor().doc_command = 0;
            key = key_f6; // the form editor applies the document on F6
            return document_result::hand_back;
        }
        // Digits are swallowed and don't reach the text.
        return key >= '0' && key <= '9' ? document_result::done : document_result::handle_normally;
    }
};

TEST_F(EditTextHooks, DocumentCommandsSeeEveryKeyWhileOneIsTyped) {
    text_hooks().document_key = document_key;
    open(edit_mode::field, "abc");
    slow_keys keys;
    // Starting at index 3 of "abc", 'x' makes "abcx" with the cursor at 4. F6 starts the command,
    // which takes the '3'; Left moves the cursor back to 3, and Enter is handed back as F6.
    keys.keys = {'x', key_f6, '3', key_left, key_enter};
    EXPECT_EQ(EDIT_TEXT(3, 0), edit_handed_back);
    // 'x' is missing because it was typed before F6, while no command was active.
    EXPECT_EQ(seen, (std::vector<uint16_t>{key_f6, '3', key_left, key_enter}));
    EXPECT_EQ(line(), "abcx");          // the digit went to the command
    EXPECT_EQ(text_editor().cursor, 3); // Left was handled as usual
    EXPECT_EQ(peek_key(), key_f6);
}

TEST_F(EditTextHooks, AltAOpensTheAddendumAndAltHShowsTheHelpOfTheMode) {
    text_hooks().open_addendum = [] { ++addendum_opened; };
    common_hooks().show_help = [](int screen) { help.push_back(screen); };
    set_text_field("C-2-6", 2);
    open(edit_mode::field, "abc");
    {
        // The inner block ends this key queue before the next one is made.
        slow_keys keys;
        keys.keys = {key_alt_a, key_alt_h, key_f10};
        EDIT_TEXT(0, 0);
    }
    reset_pushback(); // F10, handed back
    open(edit_mode::addendum, "abc");
    {
        slow_keys keys;
        keys.keys = {key_alt_a, key_alt_h, key_f10};
        EDIT_TEXT(0, 0);
    }
    // The second run presses Alt-A as well, but inside the addendum it must not open another one.
    EXPECT_EQ(addendum_opened, 1);
    // The same Alt-H asks for screen 2 from the field and for screen 4 from the addendum.
    EXPECT_EQ(help, (std::vector<int>{2, 4}));
}

} // namespace
