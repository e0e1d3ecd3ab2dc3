// draw_page: a screen's texts, labels and values drawn from its lists, each field the way its
// kind shows, and the stop count of the screen.
#include "editor/draw_page.h"

#include "common/colours.h"
#include "common/screen.h"
#include "editor/draw_layout.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/field_actions.h"
#include "form/report_file.h"

#include <cstring>

namespace {

constexpr int max_run = 255; // one repeat draws at most this many cells

// The report name up to its first ".", ending in column 79 of row 0.
void draw_report_name() {
    const char* name = report().name;
    size_t n = std::strcspn(name, ".");
    if (n > 80) n = 80;
    put_text_n(0, static_cast<int>(80 - n), name, colour_highlight, static_cast<int>(n));
}

// TEXT-like kinds: the empty space of the layout, then the value through it.
void draw_text_like(field_def& f, layout_def* layouts) {
    if (f.link == 0) {
        layout_def& l = layouts[0];
        uint16_t w = f.width > 0 ? static_cast<uint16_t>(f.width) : 0;
        l.total = l.print_len = l.screen_len = w;
        l.row = f.vrow;
        l.col = f.vcol;
    }
    if (f.link >= max_layouts) return; // names no layout of a screen
    const layout_def& l = layouts[f.link];
    draw_layout_blank(l);
    if (f.value) editor_hooks().draw_text_field(l, f.value);
}

// Cells of a choice group headed by fields[i]: the head and the members that follow it; 0 for
// any field that heads no group.
int group_cells(const field_def* fields, int i) {
    uint8_t k = kind_of(fields[i]);
    if (k != CHOICE && k != CHOICE_TEXT) return 0;
    int m = 1;
    while (fields[i + m].ftype != ftype_end && kind_of(fields[i + m]) == MEMBER) ++m;
    return m;
}

// A cell of a choice group or a hot box. Answers the number of members passed over (a head
// holding text covers its group's cells).
int draw_cell(const field_def* fields, int i) {
    const field_def& f = fields[i];
    const char* v = f.value ? f.value : "";
    if (!*v) {
        put_text(f.vrow, f.vcol, "_", colour_input);
        return 0;
    }
    put_text(f.vrow, f.vcol, v, colour_value);
    int m = group_cells(fields, i);
    if (std::strlen(v) <= 1 || m == 0) return 0;
    int end_col = fields[i + m - 1].vcol;
    int start_col = f.vcol + static_cast<int>(std::strlen(v));
    set_write_position(f.vrow, start_col);
    if (end_col >= start_col) draw_input_blank(end_col - start_col + 1);
    return m - 1;
}

void draw_calc(const field_def& f) {
    int colour = colour_of(f);
    set_write_position(f.vrow, f.vcol);
    int n = f.width < max_run ? f.width : max_run;
    if (n > 0) repeat_char(n, '_', colour);
    if (f.value) put_text(f.vrow, f.vcol, f.value, colour);
}

void report_bad_kind() {
    screen().standard_output(ftype_error_message, sizeof ftype_error_message - 1);
    screen().standard_output("\r\n", 2);
}

} // namespace

int stop_count_of(const field_def* fields) {
    int n = 0;
    while (fields[n].ftype != ftype_end) ++n;
    while (n > 0 && cursor_skips(kind_of(fields[n - 1]))) --n;
    return n;
}

void draw_page(const text_item* texts, field_def* fields, layout_def* layouts) {
    set_cursor_shape(15, 0);
    editor().stop_count = stop_count_of(fields);
    draw_report_name();

    for (const text_item* t = texts; t && t->colour != colour_end; ++t)
        put_text(t->row, t->col, t->text, t->colour);

    for (int i = 0; fields[i].ftype != ftype_end; ++i) {
        field_def& f = fields[i];
        put_text(f.lrow, f.lcol, f.label, colour_label);
        switch (kind_of(f)) {
        case TEXT:
        case NUMBER:
        case ADJUST:
        case CODE:
        case RTEXT: draw_text_like(f, layouts); break;
        case HOT_BOX:
        case CHOICE:
        case CHOICE_TEXT:
        case MEMBER:
        case MENU: i += draw_cell(fields, i); break;
        case CALC:
        case CALC_ALT: draw_calc(f); break;
        case HIDDEN: break;
        default: report_bad_kind(); break;
        }
    }

    set_cursor_shape(15, 0);
    screen_actions(editor().screen_number, editor().page_letter);
    set_cursor_shape(0, 7);
}
