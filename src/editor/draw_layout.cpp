// The empty input space of a text field drawn along its layout, with the "+" and "-" markers
// of the continuation rows, and the plain showing of a text along the same rows.
#include "editor/draw_layout.h"

#include "common/colours.h"
#include "common/screen.h"

#include <algorithm>

namespace {

constexpr int last_row = 24; // nothing below the status row can show

// Starts a continuation row: the marker one column left of `col2`, the write position after it.
void marker(int row, const layout_def& l, bool plus) {
    set_cursor(row, l.col2 - 1);
    if (plus)
        put_plus();
    else
        put_minus();
}

} // namespace

void draw_layout_blank(const layout_def& l) {
    int r = l.row;
    set_cursor(r, l.col);
    draw_input_blank(std::min(l.print_len, l.screen_len));
    ++r;
    if (l.print_len > l.screen_len) {
        // The first printed line takes two screen rows.
        marker(r, l, true);
        draw_input_blank(l.print_len - l.screen_len);
        ++r;
    }
    if (l.total <= l.print_len) return;
    int rest = l.total - l.print_len;
    // The markers alternate down the rows, "-" first. A layout without continuation rows, or
    // one that runs off the screen, stops at the bottom.
    bool plus = false;
    while (rest > 0 && l.screen_len2 > 0 && r <= last_row) {
        marker(r, l, plus);
        ++r;
        int n = std::min<int>(l.screen_len2, rest);
        draw_input_blank(n);
        rest -= n;
        plus = !plus;
    }
}

void draw_text_plain(const layout_def& l, const char* text) {
    if (!text) return;
    struct run {
        int row, col, len;
    };
    run runs[2];
    int count = 0;
    int next_row;
    if (l.screen_len < l.print_len) {
        runs[count++] = {l.row, l.col, l.screen_len};
        runs[count++] = {l.row + 1, l.col2, l.print_len - l.screen_len};
        next_row = l.row + 2;
    } else {
        runs[count++] = {l.row, l.col, l.print_len};
        next_row = l.row + 1;
    }
    int room = l.total;
    const char* p = text;
    auto fill = [&](const run& r) {
        for (int i = 0; i < r.len && room > 0 && *p; ++i, --room)
            put_char_at(r.row, r.col + i, static_cast<unsigned char>(*p++), colour_value);
    };
    for (int i = 0; i < count; ++i) fill(runs[i]);
    while (*p && room > 0 && l.screen_len2 > 0 && next_row <= last_row) {
        fill(run{next_row, l.col2, l.screen_len2});
        ++next_row;
    }
}
