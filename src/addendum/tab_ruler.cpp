// The tab ruler of the addendum editor: which ruler is in force, Alt-I's new ruler line,
// and Tab, which pads the line with spaces up to the next stop and starts the right or
// decimal fill there.
#include "addendum/tab_ruler.h"

#include "addendum/addendum_editor.h"
#include "addendum/reflow.h"
#include "common/keys.h"
#include "form/line_pool.h"
#include "text/edit_text.h"

#include <cstring>

const char* default_ruler() {
    static const char* ruler = [] {
        // The text is static, so the returned pointer stays valid for the whole run; the extra
        // byte holds the terminator that string users and the copy in insert_ruler_line rely on.
        static char text[ruler_length + 1];
        std::memset(text, no_stop, ruler_length);
        text[ruler_length] = 0;
        return text;
    }();
    return ruler;
}

const char* ruler_in_force(int16_t n) {
    const line_record* r = pool_line(n);
    // The search begins at the line before n, so a ruler line never governs itself. The step limit
    // ends the walk even if the prev links form a loop.
    for (int steps = 0; r && steps < pool_lines; ++steps) {
        const line_record* p = pool_line(r->prev);
        if (p && (p->flags & line_ruler)) return p->text;
        r = p;
    }
    return default_ruler();
}

void insert_ruler_line() {
    addendum_editor_state& e = addendum_editor();
    int16_t n = alloc_line();
    line_record* r = pool_line(n);
    if (!r) return;
    std::memcpy(r->text, default_ruler(), ruler_length + 1);
    r->flags = line_ruler;
    link_line_before(e.section, e.line, n);
    end_paragraph_before(n);
    e.line = n;
    e.col = 0;
    redraw_window();
}

void tab_to_stop(int cursor) {
    addendum_editor_state& e = addendum_editor();
    e.col = cursor;
    if (is_ruler_line(e.line)) {
        beep();
        return;
    }
    const char* ruler = ruler_in_force(e.line);
    int stop = -1;
    // Starting one past the cursor means that Tab pressed on a stop goes on to the next one.
    for (int i = cursor + 1; i < ruler_length && ruler[i]; ++i) {
        if (ruler[i] != no_stop) {
            stop = i;
            break;
        }
    }
    const char kind = stop >= 0 ? ruler[stop] : 0;
    if (kind != 'L' && kind != 'R' && kind != 'D') {
        beep();
        return;
    }
    end_paragraph_before(e.line);
    bool moved_on = false; // the padding carried the cursor on to the next line
    int c = cursor;
    while (c < stop) {
        // The record is fetched anew on each pass because a reflow may have changed e.line.
        line_record& r = *pool_line(e.line);
        const int len = static_cast<int>(std::strlen(r.text));
        // A cursor beyond the text is pulled back to its end, so the gap is padded too: with
        // length 5, cursor 10 and stop 12, seven spaces fill columns 5 to 11.
        if (c > len) c = len;
        std::memmove(r.text + c + 1, r.text + c, static_cast<size_t>(len - c + 1));
        r.text[c++] = ' ';
        if (len + 1 > wrap_width) {
            char before[line_text_size];
            std::memcpy(before, r.text, sizeof before);
            reflow_and_follow(reflow_local, before, c);
            // A column other than c means the reflow moved the cursor, and the stop was measured
            // for its old place, so padding ends here and e.col stays as the reflow set it.
            if (e.col != c) {
                moved_on = true;
                break;
            }
        }
    }
    if (!moved_on) {
        e.col = stop;
        if (kind != 'L') start_tab_fill(kind == 'D');
    }
    redraw_window();
}
