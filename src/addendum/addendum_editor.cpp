// edit_section: the addendum editor's loop over the current line (handed to the line editor
// in addendum mode), word wrap at 78 characters, and the keys that the line editor hands
// back: Enter, the deletion joins, ^Y, the paragraph marks, the tab ruler, Left and Right
// across line ends, the moves between lines (line_moves.cpp) after the paragraph's reflow,
// F2, Alt-Z, F3 and Esc.
#include "addendum/addendum_editor.h"

#include "addendum/addendum_hooks.h"
#include "addendum/line_moves.h"
#include "addendum/reflow.h"
#include "addendum/tab_ruler.h"
#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "form/addendum_file.h"
#include "form/line_pool.h"
#include "form/report_questions.h"
#include "text/edit_text.h"
#include "text/text_buffer.h"
#include "text/text_runs.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

int16_t head_line() {
    return pool().head[addendum_editor().section];
}

// ---- moving the cursor with its text ----

// Where the cursor stands in a text: after `nonspace` characters that are not spaces and
// then `spaces` spaces. Reflow keeps the order of the characters that are not spaces and
// drops or adds spaces only at line breaks, so the mark finds the same place again.
struct cursor_mark {
    int nonspace = 0;
    int spaces = 0;
};

cursor_mark mark_of(const char* text, int cursor) {
    cursor_mark m;
    for (int i = 0; i < cursor && text[i]; ++i) {
        if (text[i] == ' ') {
            ++m.spaces;
        } else {
            ++m.nonspace;
            m.spaces = 0;
        }
    }
    return m;
}

// Puts the editor's line, column and row where mark `m` stands, counting from line `from`.
// Answers how many of the mark's spaces have no place: a break at the end of the paragraph
// took them.
int follow(int16_t from, cursor_mark m) {
    addendum_editor_state& e = addendum_editor();
    int16_t c = from;
    int steps = 0, p = 0;
    if (m.nonspace > 0) {
        int count = 0;
        for (int guard = 0; guard < pool_lines; ++guard) {
            const char* s = pool_ref(c).text;
            const int len = line_length(c);
            int i = 0;
            while (i < len && !(s[i] != ' ' && ++count == m.nonspace)) ++i;
            if (i < len) {
                p = i + 1;
                break;
            }
            if (pool_ref(c).next == no_line) {
                p = len;
                break;
            }
            c = pool_ref(c).next;
            ++steps;
        }
    }
    int spaces = m.spaces;
    auto skip_spaces = [&] {
        const line_record& r = pool_ref(c);
        const int len = line_length(c);
        while (spaces > 0 && p < len && r.text[p] == ' ') {
            ++p;
            --spaces;
        }
    };
    skip_spaces();
    const line_record& r = pool_ref(c);
    if (spaces > 0 && p == line_length(c) && !(r.flags & line_para_end) && r.next != no_line &&
        !is_ruler_line(r.next)) {
        // The line break stands for a space that the wrap dropped.
        c = r.next;
        ++steps;
        p = 0;
        --spaces;
        skip_spaces();
    }
    e.line = c;
    e.col = p;
    e.row = std::min(e.row + steps, last_text_row);
    return p == line_length(c) ? spaces : 0;
}

// A space typed at the end of a paragraph that a wrap took as its break: an empty line
// after the current one carries the paragraph on, so that what is typed next stays a word
// of its own. Without a free line the space is lost.
void open_line_after_break() {
    addendum_editor_state& e = addendum_editor();
    int16_t n = alloc_line();
    line_record* x = pool_line(n);
    if (!x) return;
    line_record& r = pool_ref(e.line);
    x->flags = r.flags;
    r.flags &= static_cast<uint8_t>(~line_para_end);
    link_line_after(e.line, n);
    e.line = n;
    e.col = 0;
    e.row = std::min(e.row + 1, last_text_row);
}

// The line buffer back into the current line's record. A text longer than a line (Alt-T's
// date put in near the end) has its front wrapped into new lines before it; answers the
// first line that holds the text.
int16_t store_line_buffer() {
    addendum_editor_state& e = addendum_editor();
    return store_text(e.section, e.line, text_editor().line, &e.block);
}

// ---- the keys ----

void do_wrap() {
    addendum_editor_state& e = addendum_editor();
    const cursor_mark m = mark_of(text_editor().line, text_editor().cursor);
    const int16_t first = store_line_buffer();
    const int16_t at = reflow(e.section, e.line, reflow_local, &e.block);
    if (follow(first != e.line ? first : at, m) > 0) open_line_after_break();
    redraw_window();
}

void do_enter(int cursor) {
    addendum_editor_state& e = addendum_editor();
    int16_t n = alloc_line();
    line_record* x = pool_line(n);
    if (!x) {
        e.col = cursor;
        return;
    }
    e.row = std::min(e.row + 1, last_text_row);
    line_record& r = pool_ref(e.line);
    e.col = 0;
    if (is_ruler_line(e.line) && cursor == 0) {
        x->flags = line_para_end;
        link_line_before(e.section, e.line, n);
        redraw_window();
        return;
    }
    if (is_ruler_line(e.line)) {
        x->flags = is_ruler_line(r.next) ? line_para_end : 0;
    } else {
        const int len = line_length(e.line);
        const int at = std::min(cursor, len);
        x->flags = r.flags;
        if (cursor >= len) x->flags &= static_cast<uint8_t>(~(line_mark_a | line_mark_b));
        std::memcpy(x->text, r.text + at, static_cast<size_t>(len - at) + 1);
        r.text[at] = 0;
        r.flags |= line_para_end;
    }
    link_line_after(e.line, n);
    e.line = n;
    redraw_window();
}

void after_deletion(int cursor) {
    addendum_editor_state& e = addendum_editor();
    line_record& r = pool_ref(e.line);
    const int len = line_length(e.line);
    if ((e.entered_empty || (cursor > 0 && cursor >= len)) && (r.flags & line_para_end) &&
        r.next != no_line && !is_ruler_line(r.next))
        r.flags &= static_cast<uint8_t>(~line_para_end);
    char before[line_text_size];
    std::memcpy(before, r.text, sizeof before);
    reflow_and_follow(reflow_local, before, cursor);
    redraw_window();
}

void delete_line() {
    addendum_editor_state& e = addendum_editor();
    line_record& r = pool_ref(e.line);
    if (r.next == no_line) {
        r.text[0] = 0;
        r.flags &= static_cast<uint8_t>(~(line_para_end | line_mark_a | line_mark_b | line_ruler));
    } else {
        int16_t gone = e.line;
        e.line = r.next;
        unlink_line(e.section, gone);
        free_line(gone);
    }
    e.col = 0;
    if (is_ruler_line(e.line)) end_paragraph_before(e.line);
    redraw_window();
}

void toggle_mark(uint8_t bit) {
    addendum_editor_state& e = addendum_editor();
    const int16_t first = paragraph_start(e.line);
    const bool set = !(pool_ref(e.line).flags & bit);
    int16_t n = first;
    for (int steps = 0; pool_line(n) && steps < pool_lines; ++steps) {
        line_record& l = pool_ref(n);
        if (set)
            l.flags |= bit;
        else
            l.flags &= static_cast<uint8_t>(~bit);
        if (l.flags & line_para_end) break;
        n = l.next;
    }
    redraw_window();
}

// Alt-Z: the section reloaded from the DEFAULTS report's addendum file, kept to its first
// paragraph and an empty line after it.
void zap_section() {
    addendum_editor_state& e = addendum_editor();
    if (!addendum_hooks().zap_question()) return;
    load_addendum(addendum_of_other, e.section, nullptr);
    int16_t n = head_line();
    if (!pool_line(n)) {
        n = alloc_line();
        if (!pool_line(n)) return;
        pool().head[e.section] = n;
    }
    if (pool_ref(n).next != no_line) {
        int16_t end = n;
        for (int steps = 0;
             pool_line(end) && !(pool_ref(end).flags & line_para_end) && steps < pool_lines;
             ++steps)
            end = pool_ref(end).next;
        if (pool_line(end)) {
            for (int16_t x = pool_ref(end).next; x != no_line;) {
                int16_t next = pool_ref(x).next;
                free_line(x);
                x = next;
            }
            pool_ref(end).next = no_line;
            int16_t empty = alloc_line();
            if (pool_line(empty)) link_line_after(end, empty);
        }
    }
    e.line = last_in_chain(n); // from the head, since the old current line is gone
    e.col = 0;
    e.row = row_for_line(e.line);
    redraw_window();
}

// F2. A question about the save (disk full, error writing) is drawn over the window's last
// rows: the window is drawn again after it.
void save_from_editor() {
    unsigned asked = report_questions().shown;
    addendum_hooks().save_files();
    if (report_questions().shown != asked) {
        draw_addendum_window();
        redraw_window();
    }
    put_text(24, 0, "                      ", colour_background);
}

// Left at a line's start: the end of the line before. Right at its end: the start of the
// line after.
void to_previous_line() {
    addendum_editor_state& e = addendum_editor();
    const int16_t prev = pool_ref(e.line).prev;
    if (prev == no_line) return;
    enter_line_at(prev, std::max(e.row - 1, first_text_row), line_text_max);
    redraw_window();
}

void to_next_line() {
    addendum_editor_state& e = addendum_editor();
    const int16_t next = pool_ref(e.line).next;
    if (next == no_line) return;
    enter_line_at(next, std::min(e.row + 1, last_text_row), 0);
    redraw_window();
}

// F6 and Shift-F6: documents or scraps into a text line.
void documents_into_line(bool scraps) {
    if (is_ruler_line(addendum_editor().line))
        beep();
    else
        addendum_hooks().insert_documents(scraps);
}

// The current line's paragraph reflowed, the cursor following its text.
void reflow_paragraph(int cursor) {
    char before[line_text_size];
    std::memcpy(before, pool_ref(addendum_editor().line).text, sizeof before);
    reflow_and_follow(reflow_to_paragraph, before, cursor);
}

// A key that works on the current line or the section; answers false for a key that is not
// one of them.
bool line_key(uint16_t k, int cursor) {
    switch (k) {
    case key_enter: do_enter(cursor); return true;
    case key_del:
    case key_ctrl('G'):
    case key_ctrl('T'): after_deletion(cursor); return true;
    case key_ctrl('Y'): delete_line(); return true;
    case key_alt_m: toggle_mark(line_mark_a); return true;
    case key_alt_c: toggle_mark(line_mark_b); return true;
    case key_alt_i: insert_ruler_line(); return true;
    case key_tab: tab_to_stop(cursor); return true;
    case key_left:
    case key_f7:
    case key_ctrl('S'):
    case key_ctrl('A'):
    case key_ctrl_left: to_previous_line(); return true;
    case key_right:
    case key_f8:
    case key_ctrl('D'):
    case key_ctrl('F'):
    case key_ctrl_right: to_next_line(); return true;
    case key_f2: save_from_editor(); return true;
    case key_f6:
    case key_shift_f6: documents_into_line(k == key_shift_f6); return true;
    case key_ctrl('K'): addendum_hooks().block_command(); return true;
    case key_alt_x: addendum_hooks().extract_section(); return true;
    case key_alt_z: zap_section(); return true;
    case key_ctrl('N'): return true;
    case key_ctrl('B'):
        reflow_paragraph(cursor);
        redraw_window();
        return true;
    default: return false;
    }
}

// One key handed back by the line editor; answers false when it leaves the editor.
bool handle_key(uint16_t k, int cursor) {
    addendum_editor_state& e = addendum_editor();
    e.col = std::min(cursor, line_length(e.line));
    if (k == key_esc && e.block.state != 0) {
        e.block.state = 0;
        redraw_window();
        return true;
    }
    if (k == key_esc || k == key_f3) return false;
    if (line_key(k, cursor)) return true;
    // The keys that leave the line reflow its paragraph first.
    line_move m;
    if (!move_of(k, false, m)) {
        beep();
        return true;
    }
    reflow_paragraph(cursor);
    move_lines(m, e.col);
    return true;
}

// While a block is shown the line editor is not called: the cursor moves directly within the
// line and between lines, ^K goes on to the block commands, Esc hides the block and the other
// keys beep. Answers false when the key leaves the editor.
bool block_mode_key() {
    addendum_editor_state& e = addendum_editor();
    char column[16];
    std::snprintf(column, sizeof column, "Column: %2d", e.col % 100);
    put_text(addendum_rect.top, addendum_rect.left + 5, column, colour_plain);
    set_cursor(e.row, text_col + e.col);
    const uint16_t k = get_key();
    const int len = line_length(e.line);
    switch (k) {
    case key_left:
        if (e.col > 0) --e.col;
        return true;
    case key_right:
        if (e.col < std::min(len, line_text_max - 1)) ++e.col;
        return true;
    case key_home: e.col = 0; return true;
    case key_end: e.col = std::min(len, line_text_max - 1); return true;
    case key_ctrl('K'): addendum_hooks().block_command(); return true;
    case key_esc:
        e.block.state = 0;
        redraw_window();
        return true;
    case key_f3: return false;
    default: break;
    }
    line_move m;
    if (move_of(k, true, m))
        move_lines(m, e.col);
    else
        beep();
    return true;
}

// The current line handed to the line editor on its row, with the ruler row and marker.
void enter_line() {
    addendum_editor_state& e = addendum_editor();
    show_remaining(pool().free_count);
    const bool ruler = is_ruler_line(e.line);
    if (ruler) show_ruler_row(pool_ref(e.line).text);
    e.layout.row = static_cast<uint8_t>(e.row);
    SCREEN_CONVERT(e.layout);
    INIT_TEXT(pool_ref(e.line).text);
    set_ruler_line(ruler ? e.line : -1);
    e.entered_empty = pool_ref(e.line).text[0] == 0;
    draw_marker(e.row, e.line);
}

} // namespace

addendum_editor_state& addendum_editor() {
    static addendum_editor_state s;
    return s;
}

void reset_addendum_editor() {
    addendum_editor() = addendum_editor_state{};
}

void end_paragraph_before(int16_t n) {
    const line_record* r = pool_line(n);
    if (!r) return;
    line_record* p = pool_line(r->prev);
    if (!p || (p->flags & line_ruler)) return;
    p->flags |= line_para_end;
    const int row = addendum_editor().row - 1;
    if (row >= first_text_row) draw_marker(row, r->prev);
}

int row_for_line(int16_t n) {
    int above = 0;
    for (int16_t p = pool_ref(n).prev; p != no_line && above < text_rows - 1; p = pool_ref(p).prev)
        ++above;
    return first_text_row + above;
}

void redraw_window() {
    addendum_editor_state& e = addendum_editor();
    int above = 0;
    int16_t top = e.line;
    while (above < e.row - first_text_row && pool_ref(top).prev != no_line) {
        top = pool_ref(top).prev;
        ++above;
    }
    e.row = first_text_row + above;
    int16_t n = top;
    for (int row = first_text_row; row <= last_text_row; ++row) {
        if (pool_line(n)) {
            draw_line_row(row, n);
            n = pool_ref(n).next;
        } else {
            draw_empty_row(row);
        }
    }
    show_ruler_row(is_ruler_line(e.line) ? pool_ref(e.line).text : ruler_in_force(e.line));
    show_remaining(pool().free_count);
}

void reflow_and_follow(int steps, const char* text, int cursor) {
    addendum_editor_state& e = addendum_editor();
    const cursor_mark m = mark_of(text, cursor);
    follow(reflow(e.section, e.line, steps, &e.block), m);
}

void edit_section(int section, int16_t line, int col, char* work) {
    addendum_editor_state& e = addendum_editor();
    if (section < 0 || section >= section_count || !pool_line(line)) return;
    e.section = section;
    e.line = line;
    e.col = col;
    e.work = work;
    e.row = row_for_line(line);
    e.running = true;
    recount_free_lines();
    clear_block(e.block);
    set_addendum_mode(true);
    redraw_window();
    for (;;) {
        if (e.block.state != 0) {
            show_remaining(pool().free_count);
            if (!block_mode_key()) break;
            continue;
        }
        enter_line();
        const int answer = EDIT_TEXT(e.col, 0);
        if (answer == edit_at_capacity) {
            do_wrap();
            set_ruler_line(-1);
            continue;
        }
        store_line_buffer();
        set_ruler_line(-1);
        const int cursor = text_editor().cursor;
        e.col = 0;
        if (!handle_key(get_key(), cursor)) break;
    }
    set_addendum_mode(false);
    e.running = false;
}
