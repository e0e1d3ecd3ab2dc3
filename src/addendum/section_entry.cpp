// enter_section: the window saved and drawn, the section's first text line found or made,
// a TEXT field's text cut into lines of the section, edit_section, and on leaving the
// section's text offered back to the field (or the field marked as continued in the
// addendum) before the field is shown again.
#include "addendum/section_entry.h"

#include "addendum/addendum_editor.h"
#include "addendum/addendum_hooks.h"
#include "addendum/addendum_window.h"
#include "common/colours.h"
#include "common/keys.h"
#include "common/memory.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/text.h"
#include "common/windows.h"
#include "form/line_pool.h"
#include "text/text_buffer.h"
#include "text/text_flow.h"
#include "text/text_runs.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int look_back = 10; // characters searched back for a break when cutting a piece

bool option(int offset) {
    const uint8_t* s = launcher_settings();
    return s && s[offset] != 0;
}

bool same_text_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (to_upper(static_cast<uint8_t>(*a)) != to_upper(static_cast<uint8_t>(*b))) return false;
    return *a == *b;
}

// Cuts `text` into pieces of at most 78 characters, breaking at the last space or hyphen
// among the piece's last ten characters (a space at the cut is dropped, a hyphen ends the
// piece), else after 77 characters. The first piece goes into `first` (empty, the section's
// last line); the others into new lines linked after it, until the pool runs out.
void hand_over(int16_t first, const char* text) {
    const size_t len = std::strlen(text);
    size_t pos = 0;
    int16_t at = first;
    for (bool first_piece = true; pos < len; first_piece = false) {
        size_t piece = std::min<size_t>(line_text_max, len - pos);
        size_t next = pos + piece;
        if (next < len) {
            piece = wrap_width;
            next = pos + wrap_width;
            for (int i = 0; i < look_back; ++i) {
                const size_t k = pos + line_text_max - 1 - i;
                if (text[k] == ' ' || text[k] == '-') {
                    piece = k - pos + (text[k] == '-' ? 1 : 0);
                    next = k + 1;
                    break;
                }
            }
        }
        int16_t n = first;
        if (!first_piece) {
            n = alloc_line();
            if (!pool_line(n)) return; // the rest of the text is dropped
            link_line_after(at, n);
        }
        std::memcpy(pool_ref(n).text, text + pos, piece);
        pool_ref(n).text[piece] = 0;
        at = n;
        pos = next;
    }
}

// The section's text as the field would take it: its first text line (past a default
// paragraph), or -1 when the section is empty.
int16_t text_to_take_back(int section) {
    int16_t first = first_text_line(section, true);
    const line_record* r = pool_line(first);
    return r && (r->text[0] || r->next != no_line) ? first : no_line;
}

// Whether the non-ruler lines from `first` on, one character more for each line, fit into a
// field of `capacity` (and hold at least one character).
bool fits_field(int16_t first, int capacity) {
    int chars = 0, lines = 0;
    for (int16_t n = first; n != no_line && lines <= pool_lines; n = pool_ref(n).next) {
        if (pool_ref(n).flags & line_ruler) continue;
        chars += static_cast<int>(std::strlen(pool_ref(n).text));
        ++lines;
    }
    return chars >= 1 && chars + lines < capacity;
}

bool ask_import() {
    if (option(ls::import_without_asking)) return true;
    put_text(24, 1, "Import Addendum Field?", colour_message);
    for (;;) {
        beep();
        set_cursor(24, 23);
        const uint16_t k = get_key();
        if (k == 'Y' || k == 'y') return true;
        if (k == 'N' || k == 'n') return false;
    }
}

// The non-ruler lines from `first` on joined into `out` (one space between two texts that
// would otherwise touch), then every line from `first` on taken out of the section; the
// section's head stays as its one empty line.
void take_back(int section, int16_t first, char* out, size_t cap) {
    size_t j = 0;
    for (int16_t n = first; n != no_line; n = pool_ref(n).next) {
        const line_record& r = pool_ref(n);
        if (r.flags & line_ruler) continue;
        const size_t len = std::strlen(r.text);
        if (len && j && out[j - 1] != ' ' && j + 1 < cap) out[j++] = ' ';
        const size_t k = std::min(len, cap - 1 - j);
        std::memcpy(out + j, r.text, k);
        j += k;
    }
    out[j] = 0;

    int16_t n = pool_ref(first).next;
    if (pool().head[section] == first) {
        line_record& h = pool_ref(first);
        h.next = no_line;
        std::memset(h.text, 0, sizeof h.text);
        h.flags = 0;
        h.spare = 0;
    } else {
        n = first;
        pool_ref(pool_ref(first).prev).next = no_line;
    }
    while (n != no_line) {
        int16_t next = pool_ref(n).next;
        free_line(n);
        n = next;
    }
}

void copy_cut(char* dst, const char* src, int capacity) {
    const size_t n = std::min<size_t>(std::strlen(src), static_cast<size_t>(std::max(capacity, 0)));
    std::memmove(dst, src, n);
    dst[n] = 0;
}

} // namespace

section_entry_state& section_entry() {
    static section_entry_state s;
    return s;
}

void reset_section_entry() {
    section_entry() = section_entry_state{};
}

namespace {

// Leaving the field for its section: its text kept as it was, the marker as the options give
// it, the field's value cut to its capacity, and the field drawn in full; `drawn` receives
// what the text covers on the screen under the window, so that the text it gets back blanks
// every cell of it.
void leave_field(const char* line, int capacity, uint8_t (&drawn)[run_count]) {
    section_entry_state& s = section_entry();
    std::snprintf(s.marker, sizeof s.marker, "%s", addendum_marker);
    if (option(ls::all_capitals))
        for (char* p = s.marker; *p; ++p)
            *p = static_cast<char>(to_upper(static_cast<uint8_t>(*p)));
    std::snprintf(s.field_text, sizeof s.field_text, "%s", line);
    char stored[line_buffer_size];
    copy_cut(stored, line, capacity);
    addendum_hooks().store_field(stored);
    text_editor().cursor = 0;
    full_redraw();
    std::memcpy(drawn, text_editor().extent, sizeof drawn);
}

// The section's first text line, or a first line made for a section that has none; -1 when
// the pool has no line for it.
int16_t start_line(int section) {
    int16_t first = first_text_line(section, false);
    if (!pool_line(first) && pool().head[section] == no_line) {
        first = alloc_line();
        if (pool_line(first)) pool().head[section] = first;
    }
    return pool_line(first) ? first : no_line;
}

// What the field gets back into `result` (`capacity` characters at most) on leaving the
// section: the section's text when it was handed over or the field was empty or the marker,
// the text fits and the user agrees; else the marker while the section holds text; an empty
// field for a marker whose section was emptied; else the field's text as it was.
void text_for_field(int section, bool handed_over, int capacity, char (&result)[line_buffer_size]) {
    const section_entry_state& s = section_entry();
    // memcpy, not snprintf: the optimized build's format-truncation warning stops it.
    static_assert(sizeof result == sizeof s.field_text);
    std::memcpy(result, s.field_text, sizeof result);
    result[sizeof result - 1] = 0;
    const bool empty_or_marker =
        s.field_text[0] == 0 || same_text_ignoring_case(s.field_text, s.marker);
    const int16_t back = text_to_take_back(section);
    if ((handed_over || empty_or_marker) && back != no_line && fits_field(back, capacity) &&
        ask_import()) {
        take_back(section, back, result, static_cast<size_t>(capacity) + 1);
    } else if ((handed_over || empty_or_marker) && back != no_line) {
        copy_cut(result, s.marker, capacity);
    } else if (same_text_ignoring_case(s.field_text, s.marker) && back == no_line) {
        result[0] = 0;
    }
}

// The field set up again for the text field editor with `text`, over what it showed before.
void show_field_again(const layout_def& field, const char* text, uint8_t (&drawn)[run_count]) {
    SCREEN_CONVERT(field);
    INIT_TEXT_over(text, drawn);
}

} // namespace

void enter_section(char* line, int section, int mode) {
    section_entry_state& s = section_entry();
    const bool from_field = mode == entry_from_field && line;
    const layout_def field = s.field_layout;
    const int capacity = std::min<int>(field.total, line_buffer_size - 1);
    uint8_t drawn[run_count] = {};
    if (from_field) leave_field(line, capacity, drawn);

    save_window(addendum_rect);
    draw_addendum_window();
    const int16_t first = start_line(section);
    if (first == no_line) {
        restore_window(addendum_rect);
        if (from_field) show_field_again(field, s.field_text, drawn);
        return;
    }

    bool handed_over = false;
    if (from_field && pool_ref(first).text[0] == 0 && pool_ref(first).next == no_line) {
        hand_over(first, s.field_text);
        handed_over = true;
    }
    const int16_t last = last_in_chain(first);
    char* work = get_buf(line_text_size);
    edit_section(section, last, static_cast<int>(std::strlen(pool_ref(last).text)), work);
    release_buf(work);

    char result[line_buffer_size];
    if (from_field) text_for_field(section, handed_over, capacity, result);
    restore_window(addendum_rect);
    if (from_field) {
        show_field_again(field, result, drawn);
        addendum_hooks().store_field(result);
    }
}

void open_field_addendum() {
    const int section = find_section(text_editor().field_name);
    if (section < 0) {
        beep();
        return;
    }
    enter_section(text_editor().line, section, entry_from_field);
}
