// The window stack: four 4000-byte slots of saved cells with the cursor of each level.
#include "common/windows.h"

#include "common/shell_interface.h"
#include "platform/session.h"
#include "platform/video.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies the rectangle between video memory and a slot, row by row without gaps. The
// rectangle is kept to the screen, so save and restore of the same rectangle agree and
// neither buffer is ever passed.
template <typename Copy> void each_row(const window_rect& r, Copy copy) {
    int cols = screen_columns();
    int bottom = std::min<int>(r.bottom, plat::screen_rows - 1);
    int right = std::min<int>(r.right, cols - 1);
    if (r.top > bottom || r.left > right) return;
    int width = (right - r.left + 1) * 2;
    int at = 0;
    for (int row = r.top; row <= bottom; ++row) {
        int off = (row * cols + r.left) * 2;
        if (off + width > plat::video_bytes || at + width > window_slot_size) return;
        copy(plat::video_memory() + off, at, width);
        at += width;
    }
}

} // namespace

window_stack& windows() {
    static window_stack s;
    return s;
}

void reset_window_stack() {
    auto& w = windows();
    w.level = -1;
    std::memset(w.cursor_row, 0, sizeof w.cursor_row);
    std::memset(w.cursor_col, 0, sizeof w.cursor_col);
}

void save_window(const window_rect& r) {
    auto& w = windows();
    if (++w.level >= window_levels) exit_with_message(exit_refused, "Window Buffer Exceeded");
    int row, col;
    read_cursor(row, col);
    w.cursor_row[w.level] = static_cast<uint8_t>(row);
    w.cursor_col[w.level] = static_cast<uint8_t>(col);
    uint8_t* slot = w.slot[w.level];
    each_row(r, [slot](uint8_t* cells, int at, int n) { std::memcpy(slot + at, cells, n); });
}

void restore_window(const window_rect& r) {
    auto& w = windows();
    if (w.level < 0) return; // nothing saved: an unpaired restore changes nothing
    int level = w.level;
    set_cursor(w.cursor_row[level], w.cursor_col[level]);
    --w.level;
    const uint8_t* slot = w.slot[level];
    each_row(r, [slot](uint8_t* cells, int at, int n) { std::memcpy(cells, slot + at, n); });
}
