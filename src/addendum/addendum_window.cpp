// Drawing the addendum editor's window: frame and texts, the text rows with their markers and
// the shown block's highlight, the ruler row and the free-line counter.
#include "addendum/addendum_window.h"

#include "addendum/block_highlight.h"
#include "common/colours.h"
#include "common/frames.h"
#include "form/line_pool.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t border_char = 179;
constexpr uint8_t ruler_char = static_cast<uint8_t>(no_stop); // the ruler row's fill
constexpr uint8_t fill_char = 95;

} // namespace

void draw_addendum_window() {
    const window_rect& w = addendum_rect;
    // The clear stays one cell inside the frame on each side. bios_rect takes the column before
    // the row, while window_rect starts with its top row.
    scroll_area(bios_rect{static_cast<uint8_t>(w.left + 1), static_cast<uint8_t>(w.top + 1),
                          static_cast<uint8_t>(w.right - 1), static_cast<uint8_t>(w.bottom - 1)},
                0, colour_attribute(colour_input));
    draw_frame(w);
    put_text(w.top, w.left + 34, " ADDENDUM ", colour_plain);
    put_text(w.bottom, 26, " <F3>,<ESC> RETURN TO FORM ", colour_plain);
}

// The flags are tested in order of rank: line_mark_b, then line_ruler, then line_para_end. A line
// with line_mark_b and line_para_end shows '*', and with line_mark_a as well it shows the same '*'
// in colour 2. A ruler without line_mark_b keeps its own character and colour whether or not
// line_mark_a is set.
void draw_marker(int row, int16_t n) {
    const line_record* r = pool_line(n);
    if (!r) {
        put_char_at(row, marker_col, border_char, colour_frame);
        return;
    }
    const uint8_t f = r->flags;
    const int marked = (f & line_mark_a) ? 2 : 1;
    if (f & line_mark_b)
        put_char_at(row, marker_col, (f & line_para_end) ? '*' : '+', marked);
    else if (f & line_ruler)
        put_char_at(row, marker_col, ruler_char, colour_plain);
    else if (f & line_para_end)
        put_char_at(row, marker_col, '<', marked);
    else
        put_char_at(row, marker_col, border_char, (f & line_mark_a) ? 2 : colour_frame);
}

void draw_line_row(int row, int16_t n) {
    const line_record* r = pool_line(n);
    if (!r) {
        draw_empty_row(row);
        return;
    }
    const int len = static_cast<int>(strnlen(r->text, row_cells));
    put_text_n(row, text_col, r->text, colour_value, row_cells);
    // The fill starts right after the text: 10 characters leave 68 of the 78 cells to fill, and a
    // full line leaves none. The highlight has to come after both, or they would paint over it.
    set_write_position(row, text_col + len);
    repeat_char(row_cells - len, fill_char, colour_input);
    draw_block_highlight(row, n);
    draw_marker(row, n);
}

void draw_empty_row(int row) {
    set_write_position(row, text_col);
    repeat_char(row_cells, ' ', colour_background);
    put_char_at(row, marker_col, border_char, colour_frame);
}

void show_ruler_row(const char* ruler) {
    const int len = static_cast<int>(strnlen(ruler, row_cells));
    put_text_n(ruler_row, text_col, ruler, colour_plain, row_cells);
    if (len < row_cells) {
        set_write_position(ruler_row, text_col + len);
        repeat_char(row_cells - len, ruler_char, colour_plain);
    }
}

// The padding to three places lets 99 fully overwrite an earlier 100. The remainder keeps the text
// at one width, so 1234 would show as 234.
void show_remaining(int count) {
    char text[32];
    std::snprintf(text, sizeof text, "Remaining Lines: %3d", count % 1000);
    put_text(addendum_rect.top, addendum_rect.right - 25, text, colour_plain);
}
