// INIT_TEXT and the primitives on the one 1000-byte line buffer. Every change keeps the text
// NUL-terminated and at most text_limit characters long.
#include "text/text_buffer.h"

#include "common/keys.h"
#include "common/shell_interface.h"
#include "text/text_flow.h"
#include "text/text_runs.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstring>

namespace {

char* line() {
    return text_editor().line;
}

int length() {
    return static_cast<int>(std::strlen(line()));
}

} // namespace

void INIT_TEXT(const char* text) {
    INIT_TEXT_over(text, nullptr);
}

// The length is checked before anything is copied, so a text that is too long never touches the
// buffer. A null text loads as an empty one.
void INIT_TEXT_over(const char* text, const uint8_t* earlier) {
    text_editor_state& t = text_editor();
    size_t n = text ? std::strlen(text) : 0;
    if (n >= line_buffer_size) exit_with_message(exit_internal, "INIT_TEXT: String too long");
    // memmove lets `text` point into the line buffer itself.
    if (n) std::memmove(t.line, text, n);
    t.line[n] = 0;
    t.cursor = 0;
    int first = first_run();
    for (int r = 0; r < run_count; ++r) {
        const int nominal = r / 2 < t.entries ? run_nominal_end(r) : 0;
        // Cells from the nominal end up to the extent are what the redraw blanks: with a nominal
        // end of 20 and an earlier extent of 26, columns 20 to 25 are cleared if the new text
        // stops short of them.
        t.extent[r] = static_cast<uint8_t>(earlier ? std::max<int>(nominal, earlier[r]) : nominal);
    }
    t.placed = 0;
    // The redraw resumes from the recorded cell of index 0, so this must be set before
    // full_redraw.
    t.place[0] = first == no_run ? text_place{0, 0, no_run}
                                 : text_place{static_cast<uint8_t>(run_row(first)),
                                              static_cast<uint8_t>(run_col(first)),
                                              static_cast<uint8_t>(first)};
    full_redraw();
}

// Like the other primitives below, changes only the characters: the cursor index and the recorded
// cells stay as they were until the caller moves and redisplays.
bool text_insert(int index, char c) {
    if (index >= text_limit) {
        beep();
        return false;
    }
    int len = length();
    if (index < 0 || index > len) return false;
    // With 998 characters, `len` becomes 997, so the tail shifts without its last character and
    // the NUL lands at index 998.
    if (len >= text_limit) len = text_limit - 1; // the last character gives way
    char* s = line();
    std::memmove(s + index + 1, s + index, static_cast<size_t>(len - index));
    s[index] = c;
    s[len + 1] = 0;
    return true;
}

bool text_overtype(int index, char c) {
    if (index >= 0 && index < length()) {
        line()[index] = c;
        return true;
    }
    // A negative index also comes here and is refused by text_insert.
    return text_insert(index, c);
}

bool text_delete(int index) {
    int len = length();
    if (index < 0 || index >= len) return false;
    char* s = line();
    // The count takes in the terminating NUL.
    std::memmove(s + index, s + index + 1, static_cast<size_t>(len - index));
    return true;
}

bool text_delete_before(int index) {
    return index > 0 && text_delete(index - 1);
}

int text_insert_string(int index, const char* add) {
    if (index >= text_limit) {
        beep();
        return 0;
    }
    int len = length();
    if (index < 0 || index > len) return 0;
    int n = static_cast<int>(std::strlen(add));
    if (n > text_limit - index) n = text_limit - index;
    int keep = len - index; // characters after the insertion point that stay
    // With 990 characters, index 980 and 15 to insert, only 3 of the 10 following characters stay,
    // which makes 998.
    if (keep > text_limit - index - n) keep = text_limit - index - n;
    char* s = line();
    // The tail must move before the copy overwrites it, so `add` must not point into the line
    // buffer.
    std::memmove(s + index + n, s + index, static_cast<size_t>(keep));
    std::memcpy(s + index, add, static_cast<size_t>(n));
    s[index + n + keep] = 0;
    return n;
}

int text_delete_word(int index) {
    int len = length();
    if (index < 0 || index >= len) return 0;
    char* s = line();
    // Starting on a space removes only the spaces; on "ab  cd" index 0 removes 4 characters and
    // leaves "cd".
    int end = index;
    while (end < len && s[end] != ' ') ++end;
    while (end < len && s[end] == ' ') ++end;
    std::memmove(s + index, s + end, static_cast<size_t>(len - end + 1));
    return end - index;
}

int text_delete_leading_spaces() {
    char* s = line();
    int n = 0;
    while (s[n] == ' ') ++n;
    if (n) std::memmove(s, s + n, std::strlen(s + n) + 1);
    return n;
}
