// BIOS video services on the session region: video memory, the mode bytes, the cursor and
// its shape, scrolling and clearing rectangles, and the border colour.
#include "platform/video.h"

#include "platform/session.h"

#include <algorithm>
#include <cstring>

namespace plat {

// The services work straight on the session region, where the cursor, its shape, the mode and the
// border are plain fields and the cells are the video bytes. Nothing here draws on the terminal,
// so a change shows at the next flush of the display. Scrolling moves cells only and leaves the
// cursor where it was.
uint8_t* video_memory() {
    return session().video;
}
uint8_t bios_video_mode() {
    return session().video_mode;
}
uint8_t bios_columns() {
    return screen_cols;
}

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
    // Must come before the width is taken: a negative width turned into size_t would be a huge
    // byte count.
    if (left > right || top > bottom) return;
    uint8_t* v = video_memory();
    const int height = bottom - top + 1;
    const size_t width = static_cast<size_t>(right - left + 1) * 2;
    // Lines moved up (> 0) or down (< 0); the whole height or more clears, as 0 does.
    int up = (lines > 0 && lines < height) ? lines : 0;
    int down = (lines < 0 && lines > -height) ? -lines : 0;
    auto row_ptr = [&](int r) { return v + (r * screen_cols + left) * 2; };
    int clear_from = top, clear_to = bottom;
    if (up > 0) {
        // Going from the top, each row is read before it is overwritten. With rows 5 to 10 and 2
        // lines up, row 7 goes to 5 and at last 10 to 8, which leaves 9 and 10 to clear.
        for (int r = top; r + up <= bottom; ++r) std::memmove(row_ptr(r), row_ptr(r + up), width);
        clear_from = bottom - up + 1;
    } else if (down > 0) {
        // Downwards the copy starts at the bottom for the same reason: with 2 lines, 8 goes to 10
        // first, and rows 5 and 6 are left to clear.
        for (int r = bottom; r - down >= top; --r)
            std::memmove(row_ptr(r), row_ptr(r - down), width);
        clear_to = top + down - 1;
    }
    for (int r = clear_from; r <= clear_to; ++r) {
        uint8_t* p = row_ptr(r);
        for (size_t c = 0; c < width; c += 2) {
            p[c] = ' ';
            p[c + 1] = attr;
        }
    }
}

void bios_set_border(uint8_t colour) {
    session().border = colour;
}
uint8_t bios_border() {
    return session().border;
}

} // namespace plat
