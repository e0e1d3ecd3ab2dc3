// Frames, dividers and boxes drawn with the code page 437 single-line characters in the
// frame colour (index 3), and the shadow a box casts below and to its right.
#include "common/frames.h"

#include "common/colours.h"

#include <cstring>

namespace {

enum : uint8_t {
    box_vertical = 179,
    box_tee_left = 180,
    box_upper_right = 191,
    box_lower_left = 192,
    box_tee_up = 193,
    box_tee_down = 194,
    box_tee_right = 195,
    box_horizontal = 196,
    box_lower_right = 217,
    box_upper_left = 218,
};

void put_at(int row, int col, uint8_t ch) {
    set_write_position(row, col);
    put_char(ch, colour_frame);
}

// One horizontal edge of a frame: corner, line, corner.
void frame_edge(int row, int left, int right, uint8_t first, uint8_t last) {
    put_at(row, left, first);
    for (int c = left + 1; c <= right - 1; ++c) put_at(row, c, box_horizontal);
    put_at(row, right, last);
}

} // namespace

void draw_frame(const window_rect& r) {
    if (r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0) return;
    frame_edge(r.top, r.left, r.right, box_upper_left, box_upper_right);
    frame_edge(r.bottom, r.left, r.right, box_lower_left, box_lower_right);
    for (int row = r.top + 1; row < r.bottom; ++row) {
        put_at(row, r.right, box_vertical);
        put_at(row, r.left, box_vertical);
    }
}

void draw_divider(const divider& d) {
    // Sums wrap at 8 bits as the record's fields do.
    auto wrap = [](int v) { return static_cast<uint8_t>(v); };
    if (d.kind == 1) {
        put_at(d.row, d.col, box_tee_right);
        for (int i = 1; i <= d.length - 1; ++i) put_at(d.row, wrap(d.col + i), box_horizontal);
        put_at(d.row, wrap(d.col + d.length), box_tee_left);
    } else {
        put_at(d.row, d.col, box_tee_down);
        for (int i = 1; i <= d.length - 2; ++i) put_at(wrap(d.row + i), d.col, box_vertical);
        put_at(wrap(d.row + d.length - 1), d.col, box_tee_up);
    }
}

uint8_t shadow_attribute(uint8_t a) {
    // a as a signed byte: the arithmetic shift brings the sign bit down into the high
    // nibble, which the final mask then limits to 7.
    int s = static_cast<int8_t>(a);
    return static_cast<uint8_t>(((s >> 4) | ((a << 4) & 0xFF)) & 0x7F);
}

void draw_box(int left, int top, int right, int bottom, const char* title, int colour) {
    scroll_area(bios_rect{static_cast<uint8_t>(left), static_cast<uint8_t>(top),
                          static_cast<uint8_t>(right), static_cast<uint8_t>(bottom)},
                0, colour_attribute(colour));
    draw_frame(window_rect{static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                           static_cast<uint8_t>(bottom), static_cast<uint8_t>(right)});
    if (bottom < 24 && right < 79) {
        uint8_t attr = shadow_attribute(colour_attribute(colour_frame));
        for (int c = left + 1; c <= right; ++c) store_cell(bottom + 1, c, ' ', attr);
        for (int r = top + 1; r <= bottom + 1; ++r) store_cell(r, right + 1, ' ', attr);
    }
    if (title && *title) {
        int len = static_cast<int>(std::strlen(title));
        put_text(top + 1, left + (right - len - left + 1) / 2, title, colour_title);
    }
}
