// extract_section: the dialog, and the other report's section put into the one being edited:
// in place of it (rulers and default lines included), or its text from the first text line on
// linked in after the section's last line or at the cursor. The lines are not reflowed.
#include "extract/extract_section.h"

#include "common/windows.h"
#include "extract/extract_dialog.h"
#include "form/addendum_file.h"
#include "form/line_pool.h"

#include <cstring>

namespace {

constexpr window_rect full_screen{0, 0, 24, 79};

void free_lines(int16_t from, int16_t to_before) {
    for (int steps = 0; pool_line(from) && from != to_before && steps < pool_lines; ++steps) {
        const int16_t next = pool_ref(from).next;
        free_line(from);
        from = next;
    }
}

// Links the chain first..last between `before` and `after` of `section`.
void link_between(int section, int16_t before, int16_t after, int16_t first, int16_t last) {
    pool_ref(first).prev = before;
    pool_ref(last).next = after;
    if (line_record* b = pool_line(before))
        b->next = first;
    else
        pool().head[section] = first;
    if (line_record* a = pool_line(after)) a->prev = last;
}

} // namespace

bool load_section_text(int section, const char* path, int16_t& first, int16_t& last) {
    first = last = no_line;
    const int16_t kept = pool().head[section];
    pool().head[section] = no_line; // set aside: loading drops what the head leads to
    load_addendum(addendum_of_other, section, path);
    const int16_t head = pool().head[section];
    const int16_t text = first_text_line(section, false);
    pool().head[section] = kept;
    // The rulers and default lines before the first text line go.
    free_lines(head, text);
    if (!pool_line(text)) return false;
    bool any = false;
    int16_t n = text;
    for (int steps = 0; pool_line(n) && steps < pool_lines; ++steps, n = pool_ref(n).next)
        any = any || pool_ref(n).text[0] != 0;
    pool_ref(text).prev = no_line;
    if (!any) {
        free_lines(text, no_line);
        return false;
    }
    first = text;
    last = last_in_chain(text);
    return true;
}

bool extract_section(section_cursor& at) {
    if (at.section < 0 || at.section >= section_count || !pool_line(at.line)) return false;
    char report_path[path_buffer_size];
    save_window(full_screen);
    show_extract_title();
    int how = -1;
    if (ask_report_name(report_path)) how = ask_insert_append_replace();
    restore_window(full_screen);
    if (how < 0) return false;

    char path[path_buffer_size];
    const char* from = other_addendum_path(report_path, path) ? path : nullptr;
    if (how == 2) {
        load_addendum(addendum_of_other, at.section, from);
        at.line = pool().head[at.section];
        at.col = 0;
        return pool_line(at.line) != nullptr;
    }
    int16_t first = no_line, last = no_line;
    if (!load_section_text(at.section, from, first, last)) return false;
    if (how == 1) {
        link_between(at.section, last_in_chain(pool().head[at.section]), no_line, first, last);
        at.line = first;
        at.col = 0;
        return true;
    }
    // Insert: at column 0 before the line, else after its part before the cursor (after the
    // whole line when the cursor is at its end or on a ruler, which is never split).
    line_record& l = pool_ref(at.line);
    const int len = static_cast<int>(strnlen(l.text, line_text_max));
    const int col = (l.flags & line_ruler) && at.col > 0 ? len : at.col;
    if (col == 0) {
        link_between(at.section, l.prev, at.line, first, last);
        at.line = first;
        return true;
    }
    if (col < len) {
        const int16_t rest = alloc_line();
        line_record* r = pool_line(rest);
        if (!r) {
            free_lines(first, no_line);
            return false;
        }
        std::memcpy(r->text, l.text + col, static_cast<size_t>(len - col) + 1);
        r->flags = l.flags;
        r->spare = 0;
        l.text[col] = 0;
        l.flags &= static_cast<uint8_t>(~line_para_end);
        link_between(at.section, at.line, l.next, rest, rest);
    }
    link_between(at.section, at.line, l.next, first, last);
    return true;
}
