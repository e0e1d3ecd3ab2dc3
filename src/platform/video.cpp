// BIOS video services on the session region: video memory, cursor, scrolling, border,
// and the console teletype of DOS standard output.
#include "platform/video.h"

#include "platform/session.h"

#include <algorithm>
#include <cstring>

namespace plat {

uint8_t* video_memory() { return session().video; }
uint8_t bios_video_mode() { return session().video_mode; }
uint8_t bios_columns() { return screen_cols; }

void bios_set_cursor(int row, int col) {
    session().cursor_row = static_cast<uint8_t>(row);
    session().cursor_col = static_cast<uint8_t>(col);
}

void bios_get_cursor(int& row, int& col) {
    row = session().cursor_row;
    col = session().cursor_col;
}

void bios_set_cursor_shape(int first, int last) {
    session().cursor_first = static_cast<uint8_t>(first);
    session().cursor_last = static_cast<uint8_t>(last);
}

void bios_get_cursor_shape(int& first, int& last) {
    first = session().cursor_first;
    last = session().cursor_last;
}

void bios_scroll(int left, int top, int right, int bottom, int lines, uint8_t attr) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, screen_cols - 1);
    bottom = std::min(bottom, screen_rows - 1);
    if (left > right || top > bottom) return;
    uint8_t* v = video_memory();
    int height = bottom - top + 1;
    int width = (right - left + 1) * 2;
    int n = lines < 0 ? -lines : lines;
    if (n >= height) n = 0; // BIOS: a count of the whole height or more clears
    auto row_ptr = [&](int r) { return v + (r * screen_cols + left) * 2; };
    if (n > 0 && lines > 0) {
        for (int r = top; r + n <= bottom; ++r) std::memmove(row_ptr(r), row_ptr(r + n), width);
    } else if (n > 0) {
        for (int r = bottom; r - n >= top; --r) std::memmove(row_ptr(r), row_ptr(r - n), width);
    }
    int clear_from = (n == 0) ? top : (lines > 0 ? bottom - n + 1 : top);
    int clear_to = (n == 0) ? bottom : (lines > 0 ? bottom : top + n - 1);
    for (int r = clear_from; r <= clear_to; ++r) {
        uint8_t* p = row_ptr(r);
        for (int c = 0; c < width; c += 2) {
            p[c] = ' ';
            p[c + 1] = attr;
        }
    }
}

void bios_set_border(uint8_t colour) { session().border = colour; }
uint8_t bios_border() { return session().border; }

} // namespace plat
