// edit_section: the addendum editor's loop over the current line (handed to the line editor
// in addendum mode), word wrap at 78 characters, and the keys that the line editor hands
// back: Enter, the deletion joins, ^Y, the paragraph marks, the tab ruler, every movement
// between lines, F2, Alt-Z, F3 and Esc.
#include "addendum/addendum_editor.h"

#include "addendum/addendum_hooks.h"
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

constexpr int page_lines = 10;

int length_of(int16_t n) {
    return static_cast<int>(strnlen(pool_ref(n).text, line_text_max));
}

int16_t head_line() {
    return pool().head[addendum_editor().section];
}

int16_t last_line() {
    return last_in_chain(addendum_editor().line);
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
            const int len = length_of(c);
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
        const int len = length_of(c);
        while (spaces > 0 && p < len && r.text[p] == ' ') {
            ++p;
            --spaces;
        }
    };
    skip_spaces();
    const line_record& r = pool_ref(c);
    if (spaces > 0 && p == length_of(c) && !(r.flags & line_para_end) && r.next != no_line &&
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
    return p == length_of(c) ? spaces : 0;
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
        const int len = length_of(e.line);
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
    const int len = length_of(e.line);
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
    int16_t first = e.line;
    for (int steps = 0; steps < pool_lines; ++steps) {
        const line_record* p = pool_line(pool_ref(first).prev);
        if (!p || (p->flags & line_para_end)) break;
        first = pool_ref(first).prev;
    }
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

// The first line of the paragraph that holds line `n`.
int16_t paragraph_start(int16_t n) {
    for (int steps = 0; steps < pool_lines; ++steps) {
        const line_record* p = pool_line(pool_ref(n).prev);
        if (!p || (p->flags & line_para_end)) break;
        n = pool_ref(n).prev;
    }
    return n;
}

enum class move : uint8_t { up, down, page_up, page_down, first, last, para_up, para_down };

void move_lines(move m, int desired) {
    addendum_editor_state& e = addendum_editor();
    const line_record& r = pool_ref(e.line);
    auto enter = [&](int16_t n, int col) {
        e.line = n;
        e.col = std::min(col, length_of(n));
    };
    switch (m) {
    case move::up:
        if (r.prev == no_line) {
            e.col = 0;
            break;
        }
        if (e.row > first_text_row) --e.row;
        enter(r.prev, desired);
        break;
    case move::down:
        if (r.next == no_line) {
            e.col = length_of(e.line);
            break;
        }
        if (e.row < last_text_row) ++e.row;
        enter(r.next, desired);
        break;
    case move::page_up: {
        if (r.prev == no_line) {
            e.col = desired;
            break;
        }
        int16_t n = e.line;
        for (int i = 0; i < page_lines && pool_ref(n).prev != no_line; ++i) n = pool_ref(n).prev;
        int above = 0;
        for (int16_t p = pool_ref(n).prev; p != no_line && above <= pool_lines;
             p = pool_ref(p).prev)
            ++above;
        if (above <= e.row - first_text_row) n = head_line();
        e.row = first_text_row;
        enter(n, desired);
        break;
    }
    case move::page_down: {
        if (r.next == no_line) {
            e.col = desired;
            break;
        }
        int16_t n = e.line;
        for (int i = 0; i < page_lines && pool_ref(n).next != no_line; ++i) n = pool_ref(n).next;
        e.row = first_text_row;
        enter(n, desired);
        break;
    }
    case move::first:
        if (r.prev == no_line) {
            e.col = desired;
            break;
        }
        e.row = first_text_row;
        enter(head_line(), 0);
        break;
    case move::last:
        if (r.next == no_line) {
            e.col = desired;
            break;
        }
        e.row = first_text_row;
        enter(last_line(), line_text_max);
        break;
    case move::para_up: {
        int16_t n = paragraph_start(e.line);
        if (n == e.line && r.prev != no_line) n = paragraph_start(r.prev);
        if (n == e.line) {
            e.col = desired;
            break;
        }
        e.row = first_text_row;
        enter(n, 0);
        break;
    }
    case move::para_down: {
        if (r.next == no_line) {
            e.col = desired;
            break;
        }
        int16_t n = e.line;
        for (int steps = 0; steps < pool_lines; ++steps) {
            if ((pool_ref(n).flags & line_para_end) || pool_ref(n).next == no_line) break;
            n = pool_ref(n).next;
        }
        if (pool_ref(n).next != no_line) n = pool_ref(n).next;
        e.row = first_text_row;
        enter(n, 0);
        break;
    }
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
    e.line = n;
    e.line = last_line(); // from the head, since the old current line is gone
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

// One key handed back by the line editor; answers false when it leaves the editor.
bool handle_key(uint16_t k, int cursor) {
    addendum_editor_state& e = addendum_editor();
    const int len = length_of(e.line);
    e.col = std::min(cursor, len);
    switch (k) {
    case key_esc:
        if (e.block.state != 0) {
            e.block.state = 0;
            redraw_window();
            return true;
        }
        return false;
    case key_f3: return false;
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
    case key_ctrl_left:
        if (pool_ref(e.line).prev != no_line) {
            e.line = pool_ref(e.line).prev;
            if (e.row > first_text_row) --e.row;
            e.col = length_of(e.line);
            redraw_window();
        }
        return true;
    case key_right:
    case key_f8:
    case key_ctrl('D'):
    case key_ctrl('F'):
    case key_ctrl_right:
        if (pool_ref(e.line).next != no_line) {
            e.line = pool_ref(e.line).next;
            if (e.row < last_text_row) ++e.row;
            e.col = 0;
            redraw_window();
        }
        return true;
    case key_f2: save_from_editor(); return true;
    case key_f6:
    case key_shift_f6:
        if (is_ruler_line(e.line))
            beep();
        else
            addendum_hooks().insert_documents(k == key_shift_f6);
        return true;
    case key_ctrl('K'): addendum_hooks().block_command(); return true;
    case key_alt_x: addendum_hooks().extract_section(); return true;
    case key_alt_z: zap_section(); return true;
    case key_ctrl('N'): return true;
    default: break;
    }

    // The keys that leave the line reflow its paragraph first.
    move m;
    switch (k) {
    case key_up:
    case key_ctrl('E'):
    case key_f5: m = move::up; break;
    case key_down:
    case key_ctrl('X'):
    case key_f9: m = move::down; break;
    case key_pgup:
    case key_ctrl('R'): m = move::page_up; break;
    case key_pgdn:
    case key_ctrl('C'): m = move::page_down; break;
    case key_ctrl_home: m = move::first; break;
    case key_ctrl_end: m = move::last; break;
    case key_ctrl_pgup: m = move::para_up; break;
    case key_ctrl_pgdn: m = move::para_down; break;
    case key_ctrl('B'): {
        char before[line_text_size];
        std::memcpy(before, pool_ref(e.line).text, sizeof before);
        reflow_and_follow(reflow_to_paragraph, before, cursor);
        redraw_window();
        return true;
    }
    default: beep(); return true;
    }
    char before[line_text_size];
    std::memcpy(before, pool_ref(e.line).text, sizeof before);
    reflow_and_follow(reflow_to_paragraph, before, cursor);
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
    const int len = length_of(e.line);
    switch (k) {
    case key_left:
        if (e.col > 0) --e.col;
        return true;
    case key_right:
        if (e.col < std::min(len, line_text_max - 1)) ++e.col;
        return true;
    case key_home: e.col = 0; return true;
    case key_end: e.col = std::min(len, line_text_max - 1); return true;
    case key_up:
    case key_ctrl('E'):
    case key_f5: move_lines(move::up, e.col); return true;
    case key_down:
    case key_ctrl('X'):
    case key_f9: move_lines(move::down, e.col); return true;
    case key_pgup:
    case key_ctrl('R'): move_lines(move::page_up, e.col); return true;
    case key_pgdn:
    case key_ctrl('C'): move_lines(move::page_down, e.col); return true;
    case key_ctrl('K'): addendum_hooks().block_command(); return true;
    case key_esc:
        e.block.state = 0;
        redraw_window();
        return true;
    case key_f3: return false;
    default: beep(); return true;
    }
}

// Step 1 of the loop: the current line handed to the line editor on its row.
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
