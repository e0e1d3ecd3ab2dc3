// The console teletype behind DOS standard output: characters at the hardware cursor, CR,
// LF, BS and BEL obeyed, and the whole screen scrolled up at the bottom.
#include "platform/session.h"
#include "platform/video.h"

namespace plat {

void console_write(const char* data, size_t n) {
    session_region& s = session();
    int row = s.cursor_row < screen_rows ? s.cursor_row : screen_rows - 1;
    int col = s.cursor_col < screen_cols ? s.cursor_col : screen_cols - 1;
    auto line_feed = [&] {
        if (++row < screen_rows) return;
        bios_scroll(0, 0, screen_cols - 1, screen_rows - 1, 1, 0x07);
        row = screen_rows - 1;
    };
    for (size_t i = 0; i < n; ++i) {
        auto ch = static_cast<uint8_t>(data[i]);
        switch (ch) {
        case '\r': col = 0; break;
        case '\n': line_feed(); break;
        case '\b':
            if (col > 0) --col;
            break;
        case '\a': ring_bell(); break;
        default:
            // The character takes the cell's attribute as it is.
            s.video[(row * screen_cols + col) * 2] = ch;
            if (++col == screen_cols) {
                col = 0;
                line_feed();
            }
        }
    }
    s.cursor_row = static_cast<uint8_t>(row);
    s.cursor_col = static_cast<uint8_t>(col);
}

} // namespace plat
