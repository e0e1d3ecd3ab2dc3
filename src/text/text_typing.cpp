// Typed characters and the date: insert or overtype at the cursor with an interruptible
// redisplay, the tab fill towards the left of a stop, ruler letters, and the full field.
#include "text/text_typing.h"

#include "common/keys.h"
#include "common/shell_interface.h"
#include "form/line_pool.h"
#include "platform/process.h"
#include "text/edit_text.h"
#include "text/text_buffer.h"
#include "text/text_flow.h"
#include "text/text_hooks.h"
#include "text/text_state.h"

#include <cstdio>
#include <cstring>

namespace {

int length() {
    return static_cast<int>(std::strlen(text_editor().line));
}

bool at_capacity() {
    const text_editor_state& t = text_editor();
    return t.addendum && length() >= t.capacity;
}

// A ruler line takes only its stop letters, in capitals, over the stops it has.
void type_ruler(char c) {
    text_editor_state& t = text_editor();
    const char up = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if ((up != 'L' && up != 'D' && up != 'R') || t.cursor >= length()) return;
    t.line[t.cursor] = up;
    ++t.cursor;
    redisplay_from(t.cursor - 1, redisplay_kind::complete);
}

// A character at a right or decimal stop T (the cursor) goes just before T, taking the
// place of the space n cells to the left. Answers false when the fill ends instead.
bool type_at_tab(char c) {
    text_editor_state& t = text_editor();
    const int stop = t.cursor;
    const int n = t.tab_fill;
    if (stop - n < 0 || t.line[stop - n] != ' ' || (c == '.' && t.tab_decimal)) {
        end_tab_fill();
        return false;
    }
    text_delete(stop - n);
    text_insert(stop - 1, c);
    ++t.tab_fill;
    redisplay_from(stop - n, redisplay_kind::complete);
    return true;
}

// A form field is full where its settled flow shows no more: a change must show all that
// it puts in, and push out of the field no character that showed.
struct field_before {
    bool all_shown = false; // every character of the text showed
    char text[line_buffer_size];
};

void remember_field(field_before& b) {
    b.all_shown = settled_shown_end() >= length();
    std::memcpy(b.text, text_editor().line, sizeof b.text);
}

// Whether the field shows the change that put in the characters from `at` to `end`; nothing
// of it has been drawn yet.
bool change_shows(const field_before& b, int end) {
    const int shown = settled_shown_end();
    return shown >= end && !(b.all_shown && shown < length());
}

// Takes the change back, with the bell.
void refuse_change(const field_before& b, int at) {
    text_editor_state& t = text_editor();
    std::memcpy(t.line, b.text, sizeof b.text);
    t.cursor = at;
    beep();
}

} // namespace

bool overflow_to_addendum() {
    const text_editor_state& t = text_editor();
    const uint8_t* s = launcher_settings();
    if (!s || !s[ls::auto_overflow]) return false;
    int section = find_section(t.field_name);
    return section >= 0 && !section_holds_text(section);
}

bool type_character(char c, bool field_mode) {
    text_editor_state& t = text_editor();
    if (t.addendum && t.ruler_line >= 0) {
        type_ruler(c);
        return false;
    }
    if (t.tab_fill > 0 && type_at_tab(c)) return false;
    field_before before;
    if (field_mode) remember_field(before);
    const int at = t.cursor;
    if (!(insert_mode() ? text_insert(at, c) : text_overtype(at, c))) return false;
    const bool shows = !field_mode || change_shows(before, at + 1);
    if (!shows && !overflow_to_addendum()) {
        refuse_change(before, at);
        return false;
    }
    ++t.cursor;
    redisplay_from(at, redisplay_kind::interruptible, at);
    if (!shows) {
        // The field is full: its text, with this character, moves into its addendum section.
        complete_display();
        text_hooks().open_addendum();
        return false;
    }
    if (at_capacity()) {
        complete_display();
        return true;
    }
    return false;
}

bool type_date(bool field_mode) {
    text_editor_state& t = text_editor();
    if (t.cursor >= text_limit) {
        beep();
        return false;
    }
    field_before before;
    if (field_mode) remember_field(before);
    const plat::dos_date d = plat::get_date();
    char year[3];
    std::snprintf(year, sizeof year, "%02d", (d.year % 100 + 100) % 100);
    char date[16];
    std::snprintf(date, sizeof date, "%2d/%2d/%2s", d.month % 100, d.day % 100, year);
    const int at = t.cursor;
    const int n = text_insert_string(at, date);
    if (field_mode && !change_shows(before, at + n)) {
        refuse_change(before, at);
        return false;
    }
    t.cursor += n;
    redisplay_from(at, redisplay_kind::complete);
    return at_capacity();
}

bool tab_backspace() {
    text_editor_state& t = text_editor();
    if (t.tab_fill <= 0) return false;
    const int n = t.tab_fill;
    if (n == 1) { // nothing typed at the stop yet: an ordinary Backspace
        end_tab_fill();
        return false;
    }
    const int stop = t.cursor;
    text_delete(stop - 1);
    text_insert(stop - (n - 1), ' ');
    --t.tab_fill;
    redisplay_from(stop - n, redisplay_kind::complete);
    return true;
}
