// EDIT_TEXT: the key loop of the text editor and its key table, one column of actions for
// each of field, addendum and prompt mode. Keys that belong to the caller are pushed back
// onto the pushback stack and the loop returns.
#include "text/edit_text.h"

#include "common/colours.h"
#include "common/common_hooks.h"
#include "common/keys.h"
#include "common/screen.h"
#include "form/addendum_area.h"
#include "form/line_pool.h"
#include "text/text_buffer.h"
#include "text/text_cursor.h"
#include "text/text_flow.h"
#include "text/text_hooks.h"
#include "text/text_runs.h"
#include "text/text_state.h"
#include "text/text_typing.h"

#include <cstdio>
#include <cstring>

namespace {

// Selects the column of the key table that applies to a key.
enum class mode : uint8_t { field, addendum, prompt };

// What a key does, apart from which key it is. The forms ending in _back give the key to the
// caller, some after doing their work and some when there is no room to move.
enum class act : uint8_t {
    bell,
    bell_twice,
    ignore,
    hand_back,
    toggle_insert,
    left,
    right,
    home,
    end,
    word_left,       // nothing at index 0
    word_left_back,  // hand back at index 0
    word_right,      // nothing at the end of the text
    word_right_back, // hand back at the end of the text
    up,
    down,
    backspace,
    del,
    del_back, // delete, then hand back
    del_word,
    del_word_back,
    clear,
    enter,
    date,
    help_page,
    help_addendum,
    open_addendum,
    documents,
};

// One key with its action in each mode. `ruler_ignored` affects the addendum column alone.
struct key_row {
    uint16_t key;
    act field, addendum, prompt;
    bool ruler_ignored; // the addendum action is ignored on a ruler line
};

namespace table {
using enum act;
// The lookup takes the first row that matches, so a key belongs here once; a key with no row
// beeps. The rows at key_ctrl_f1 + 0x100 and up are the next function keys, whose scan codes
// follow one another in the high byte. The enclosing namespace keeps bare names such as left, end
// and clear out of the rest of the code.
constexpr key_row key_table[] = {
    {key_ins, toggle_insert, toggle_insert, toggle_insert, false},
    {key_ctrl('V'), toggle_insert, toggle_insert, toggle_insert, false},
    {key_left, left, left, left, false},
    {key_ctrl('S'), left, left, left, false},
    {key_f7, left, left, left, false},
    {key_right, right, right, right, false},
    {key_ctrl('D'), right, right, right, false},
    {key_f8, right, right, right, false},
    {key_home, home, home, home, false},
    {key_end, end, end, end, false},
    {key_ctrl_left, word_left, word_left_back, word_left, true},
    {key_ctrl('A'), word_left, word_left_back, word_left, true},
    {key_ctrl_right, word_right, word_right_back, word_right, true},
    {key_ctrl('F'), word_right, word_right_back, word_right, true},
    {key_up, up, hand_back, up, false},
    {key_ctrl('E'), up, hand_back, up, false},
    {key_f5, up, hand_back, up, false},
    {key_down, down, hand_back, down, false},
    {key_ctrl('X'), down, hand_back, down, false},
    {key_f9, down, hand_back, down, false},
    {key_backspace, backspace, backspace, backspace, false},
    {key_del, del, del_back, del, false},
    {key_ctrl('G'), del, del_back, del, false},
    {key_ctrl('T'), del_word, del_word_back, del_word, true},
    {key_ctrl('Y'), clear, hand_back, clear, false},
    {key_enter, enter, hand_back, hand_back, false},
    {key_tab, hand_back, hand_back, hand_back, false},
    {key_shift_tab, hand_back, hand_back, hand_back, false},
    {key_esc, hand_back, hand_back, hand_back, false},
    {key_f1, hand_back, hand_back, hand_back, false},
    {key_f2, hand_back, hand_back, hand_back, false},
    {key_f3, hand_back, hand_back, hand_back, false},
    {key_f4, hand_back, hand_back, hand_back, false},
    {key_f10, hand_back, hand_back, hand_back, false},
    {key_shift_f1, hand_back, hand_back, hand_back, false},
    {key_alt_e, hand_back, hand_back, hand_back, false},
    {key_alt_r, hand_back, hand_back, hand_back, false},
    {key_alt_o, hand_back, hand_back, hand_back, false},
    {key_alt_x, hand_back, hand_back, hand_back, false},
    {key_alt_z, hand_back, hand_back, hand_back, false},
    {key_pgup, hand_back, hand_back, hand_back, false},
    {key_pgdn, hand_back, hand_back, hand_back, false},
    {key_ctrl('C'), hand_back, hand_back, hand_back, false},
    {key_ctrl('R'), hand_back, hand_back, hand_back, false},
    {key_ctrl_f1, hand_back, hand_back, hand_back, false},
    {key_ctrl_f1 + 0x100, hand_back, hand_back, hand_back, false},
    {key_ctrl_f1 + 0x200, hand_back, hand_back, hand_back, false},
    {key_ctrl_f1 + 0x300, hand_back, hand_back, hand_back, false},
    {key_ctrl_f1 + 0x400, hand_back, hand_back, hand_back, false},
    {key_ctrl_f1 + 0x500, hand_back, hand_back, hand_back, false},
    {key_alt_1, hand_back, hand_back, hand_back, false},
    {key_alt_2, hand_back, hand_back, hand_back, false},
    {key_alt_3, hand_back, hand_back, hand_back, false},
    {key_alt_4, hand_back, hand_back, hand_back, false},
    {key_alt_5, hand_back, hand_back, hand_back, false},
    {key_alt_6, hand_back, hand_back, hand_back, false},
    {key_alt_t, date, date, date, true},
    {key_alt_h, help_page, help_addendum, ignore, false},
    {key_alt_a, open_addendum, ignore, ignore, false},
    {key_f6, documents, hand_back, bell, true},
    {key_shift_f6, documents, hand_back, bell, true},
    {key_alt_f6, documents, bell, bell, false},
    {key_ctrl('K'), bell_twice, hand_back, bell_twice, false},
    {key_alt_i, bell_twice, hand_back, bell_twice, false},
    {key_ctrl_home, bell_twice, hand_back, bell_twice, false},
    {key_ctrl_end, bell_twice, hand_back, bell_twice, false},
    {key_ctrl_pgup, bell_twice, hand_back, bell_twice, false},
    {key_ctrl_pgdn, bell_twice, hand_back, bell_twice, false},
    {key_alt_c, hand_back, hand_back, bell, true},
    {key_alt_m, hand_back, hand_back, bell, true},
    {key_alt_equals, hand_back, bell, bell, false},
    {key_ctrl('B'), bell, hand_back, bell, true},
    {key_ctrl('N'), bell, hand_back, bell, true},
};
} // namespace table

constexpr int addendum_help_screen = 4;
// The horizontal line of code page 437, with which end_tab_fill mends the window's border.
constexpr uint8_t horizontal_line = 196;

// A prompt takes precedence over the addendum flag, so a question asked while an addendum is open
// uses the prompt keys.
mode current_mode(bool prompt) {
    if (prompt) return mode::prompt;
    return text_editor().addendum ? mode::addendum : mode::field;
}

// A negative `ruler_line` means that no ruler is being edited. Outside the addendum the value has
// no effect, whatever it holds.
bool on_ruler() {
    const text_editor_state& t = text_editor();
    return t.addendum && t.ruler_line >= 0;
}

// Alt-T types the date in a field and in addendum text, but is ignored on a ruler line, where a
// date would overwrite tab stops. Field and prompt return before the ruler is considered.
act action_for(uint16_t key, mode m) {
    for (const key_row& row : table::key_table) {
        if (row.key != key) continue;
        if (m == mode::field) return row.field;
        if (m == mode::prompt) return row.prompt;
        return row.ruler_ignored && on_ruler() ? act::ignore : row.addendum;
    }
    return act::bell;
}

void show_cursor_shape() {
    if (insert_mode())
        set_cursor_shape(6, 7);
    else
        set_cursor_shape(0, 7);
}

// Gives the key to the caller. The display is completed first because an earlier interruptible
// redisplay may have left part of the text undrawn, and the caller may go on to draw or leave the
// text.
key_outcome hand_back_key(uint16_t key) {
    complete_display();
    push_key(key);
    return key_outcome::handed_back;
}

void show_addendum_status() {
    const text_editor_state& t = text_editor();
    char column[16];
    // Two places are kept whatever the cursor, so the old digits are overwritten: index 7 shows as
    // " 7", index 104 as " 4".
    std::snprintf(column, sizeof column, "Column: %2d", t.cursor % 100);
    // On the addendum window: the column on its top row, the tab word on its bottom row, the
    // ruler being edited on the ruler row.
    put_text(addendum_rect.top, addendum_rect.left + 5, column, colour_plain);
    if (t.tab_fill > 0)
        put_text(addendum_rect.bottom, addendum_rect.right - 9, t.tab_decimal ? "Decimal" : "Right",
                 colour_plain);
    if (t.ruler_line >= 0) put_text_n(ruler_row, text_col, t.line, colour_plain, row_cells);
}

int length() {
    return static_cast<int>(std::strlen(text_editor().line));
}

// A ruler has a fixed cell for each column, so Backspace there resets the cell to the left instead
// of closing the gap. In text, tab_backspace gets the key first, and the ordinary deletion runs
// only when it answers false.
void do_backspace() {
    text_editor_state& t = text_editor();
    if (on_ruler()) {
        if (t.cursor == 0) return;
        --t.cursor;
        t.line[t.cursor] = no_stop;
        redisplay_from(t.cursor, redisplay_kind::complete);
        return;
    }
    if (tab_backspace()) return;
    // Nothing was deleted, for instance at the start of the text, so the cursor must not move
    // either.
    if (!text_delete_before(t.cursor)) return;
    --t.cursor;
    redisplay(redisplay_kind::interruptible);
}

// On a ruler the cell under the cursor is reset and the rest stays in place; in text the
// characters behind it close up. Past the last ruler cell nothing is changed, which protects the
// terminating zero.
void do_delete() {
    text_editor_state& t = text_editor();
    if (on_ruler()) {
        if (t.cursor < length()) t.line[t.cursor] = no_stop;
        redisplay(redisplay_kind::complete);
        return;
    }
    if (text_delete(t.cursor)) redisplay(redisplay_kind::interruptible);
}

// The cursor goes back to 0 together with the text, since any other index would lie beyond the new
// end.
void clear_text() {
    text_editor_state& t = text_editor();
    t.line[0] = 0;
    t.cursor = 0;
    full_redraw();
}

// Carries out one action. `next` keeps the editor's loop going; the other outcomes end it.
key_outcome run_action(act a, uint16_t key, mode m) {
    text_editor_state& t = text_editor();
    // Saved before end_tab_fill resets it, because the right-arrow case still needs to know
    // whether a fill was going on.
    const bool filling = t.tab_fill > 0;
    // Any action but Backspace ends a tab fill. Backspace keeps it, as tab_backspace may still
    // have to work on the filled text.
    if (a != act::backspace) end_tab_fill();
    // Deletions skip this so that a held-down key does not wait for a full redraw each time; they
    // start an interruptible redisplay of their own.
    if (a != act::backspace && a != act::del && a != act::del_back) complete_display();
    switch (a) {
    case act::bell: beep(); break;
    case act::bell_twice:
        beep();
        beep();
        break;
    case act::ignore: break;
    case act::hand_back: return hand_back_key(key);
    case act::toggle_insert:
        set_insert_mode(!insert_mode());
        // Both words have eight characters, so each covers the other completely.
        put_text(24, 1, insert_mode() ? " INSERT " : "OVERTYPE", colour_plain);
        show_cursor_shape();
        break;
    case act::left:
        // No move was possible, so the caller gets the key and can go to a neighbouring field.
        if (!cursor_left()) return hand_back_key(key);
        break;
    case act::right:
        // During a tab fill the key just ends the fill and the cursor stays where it is. Without
        // one, a cursor that cannot go right hands the key back.
        if (!filling && !cursor_right()) return hand_back_key(key);
        break;
    case act::home: cursor_home(); break;
    case act::end: cursor_end(); break;
    case act::word_left: word_left(); break;
    case act::word_left_back:
        if (!word_left()) return hand_back_key(key);
        break;
    case act::word_right: word_right(); break;
    case act::word_right_back:
        if (!word_right()) return hand_back_key(key);
        break;
    case act::up:
        if (!cursor_up()) return hand_back_key(key);
        break;
    case act::down:
        if (!cursor_down()) return hand_back_key(key);
        break;
    case act::backspace: do_backspace(); break;
    case act::del: do_delete(); break;
    case act::del_back:
        do_delete();
        // On a ruler the key is finished here. In addendum text it is also handed back after the
        // deletion, so the caller sees the same Del and must not delete the character a second
        // time.
        if (!on_ruler()) return hand_back_key(key);
        break;
    case act::del_word:
    case act::del_word_back:
        if (text_delete_word(t.cursor) > 0) redisplay(redisplay_kind::complete);
        // Handed back whether or not a word was deleted, which leaves the caller to deal with the
        // line's end.
        if (a == act::del_word_back) return hand_back_key(key);
        break;
    case act::clear: clear_text(); break;
    // With "SMITH" in the field, a space typed in insert mode gives " SMITH" with the cursor at 1;
    // Enter then empties the whole field before the key goes back to the caller.
    case act::enter:
        // A text that begins with the one space just typed is a field blanked on purpose.
        if (t.line[0] == ' ' && t.cursor == 1) clear_text();
        return hand_back_key(key);
    case act::date:
        if (type_date(m == mode::field)) return key_outcome::at_capacity;
        break;
    case act::help_page: common_hooks().show_help(t.help_screen); break;
    case act::help_addendum: common_hooks().show_help(addendum_help_screen); break;
    case act::open_addendum: text_hooks().open_addendum(); break;
    case act::documents: {
        uint16_t k = key;
        // Any answer other than hand_back counts as handled here and the loop goes on with the
        // next key.
        if (text_hooks().document_key(k) == document_result::hand_back) return hand_back_key(k);
        break;
    }
    }
    return key_outcome::next;
}

} // namespace

// Handles one key in a fixed order: a document command in progress has first claim, then printable
// characters are typed, and the rest goes through the key table.
key_outcome edit_text_key(uint16_t key, bool prompt) {
    text_editor_state& t = text_editor();
    const mode m = current_mode(prompt);
    // The document command sees even printable keys, which is why this comes before the typing
    // below. It applies in field mode alone.
    if (m == mode::field && t.doc_command != 0) {
        switch (text_hooks().document_key(key)) {
        case document_result::done: return key_outcome::next;
        case document_result::hand_back: return hand_back_key(key);
        case document_result::handle_normally: break;
        }
    }
    // Control letters lie below 32 and extended keys at 256 and above, so neither can be mistaken
    // for text.
    if (key >= 32 && key <= 126) {
        return type_character(static_cast<char>(key), m == mode::field) ? key_outcome::at_capacity
                                                                        : key_outcome::next;
    }
    return run_action(action_for(key, m), key, m);
}

// Runs until a key is handed back or the text is full. After edit_handed_back the key waits on the
// pushback stack, and the caller has to read it from there.
int EDIT_TEXT(int start, int prompt) {
    put_text(24, 1, insert_mode() ? " INSERT  " : "OVERTYPE ", colour_plain);
    show_cursor_shape();
    complete_display();
    move_cursor_to(start);
    for (;;) {
        // The mode is worked out again for every key, because an action may open an addendum and
        // change it while the loop runs.
        if (current_mode(prompt != 0) == mode::addendum) show_addendum_status();
        switch (edit_text_key(get_key(), prompt != 0)) {
        case key_outcome::next: break;
        case key_outcome::handed_back: return edit_handed_back;
        case key_outcome::at_capacity: return edit_at_capacity;
        }
    }
}

void text_field_show(const layout_def& layout, const char* text) {
    SCREEN_CONVERT(layout);
    INIT_TEXT(text);
}

// The answer of EDIT_TEXT is dropped, so callers learn how the edit ended from the pushback stack.
void text_field_edit(int start) {
    EDIT_TEXT(start, 0);
}

void text_prompt_edit(int start) {
    EDIT_TEXT(start, 1);
}

// Leaving the addendum also forgets the ruler, so that the next addendum does not start on an old
// ruler line. Entering it leaves `ruler_line` as it was.
void set_addendum_mode(bool on) {
    text_editor().addendum = on;
    if (!on) text_editor().ruler_line = -1;
}

// A negative line returns to ordinary text. The value counts only while addendum mode is on.
void set_ruler_line(int line) {
    text_editor().ruler_line = line;
}

// Starts a right or decimal tab. Typed characters do not pass through run_action, so the fill
// lasts until some action other than Backspace ends it.
void start_tab_fill(bool decimal) {
    text_editor_state& t = text_editor();
    t.tab_fill = 1;
    t.tab_decimal = decimal;
}

// Can be called with no fill going on; it then just resets the two fields. The test has to come
// before the reset, since it decides whether the border is mended.
void end_tab_fill() {
    text_editor_state& t = text_editor();
    if (t.tab_fill > 0 && t.addendum) {
        set_write_position(addendum_rect.bottom, addendum_rect.right - 9);
        // Seven cells from the same position cover "Decimal", the longer of the two words that
        // show_addendum_status writes there.
        repeat_char(7, horizontal_line, colour_frame);
    }
    t.tab_fill = 0;
    t.tab_decimal = false;
}

// A null `id` gives an empty name, and a long one is cut to the size of `field_name` with its
// terminating zero kept. `help_screen` is the page that Alt-H shows in field mode.
void set_text_field(const char* id, int help_screen) {
    text_editor_state& t = text_editor();
    std::snprintf(t.field_name, sizeof t.field_name, "%s", id ? id : "");
    t.help_screen = help_screen;
}
