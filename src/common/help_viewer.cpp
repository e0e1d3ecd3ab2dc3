// The help viewer: reads one 4008-byte record of the help file at a time into the work
// buffer, turns its colour indexes into attributes and shows it until a key other than a
// paging key ends the viewer.
#include "common/help_viewer.h"

#include "common/keys.h"
#include "common/screen.h"
#include "common/windows.h"
#include "platform/dos_files.h"
#include "platform/session.h"
#include "platform/video.h"

#include <cstring>

namespace {

static_assert(help_record_size <= work_buffer_size, "a record is read whole into the work buffer");

// Shows record `index` of the open file; a failed seek or a short record sounds the bell
// and leaves the screen as it is.
void show_record(int handle, long index) {
    // The work buffer is borrowed whole: nothing holds a block of it while help is shown.
    uint8_t* buf = reinterpret_cast<uint8_t*>(work_buffer());
    long pos = 0;
    size_t got = 0;
    if (plat::dos_seek(handle, index * help_record_size, 0, pos) != plat::dos_ok ||
        plat::dos_read(handle, buf, help_record_size, got) != plat::dos_ok ||
        got < static_cast<size_t>(help_record_size)) {
        beep();
        return;
    }
    for (int i = help_header_size + 1; i < help_record_size; i += 2)
        buf[i] = colour_attribute(buf[i]);
    const int row_bytes = plat::screen_cols * 2;
    const int stride = screen_columns() * 2;
    for (int row = 0; row < plat::screen_rows; ++row) {
        if ((row + 1) * stride > plat::video_bytes) break;
        std::memcpy(plat::video_memory() + row * stride, buf + help_header_size + row * row_bytes,
                    row_bytes);
    }
}

} // namespace

void show_help(const char* name, int screen_number) {
    const window_rect whole{0, 0, 24, 79};
    save_window(whole);
    set_cursor_shape(15, 0);
    int handle = -1;
    if (plat::dos_open(name, plat::open_read, handle) != plat::dos_ok) {
        beep();
    } else {
        long length = 0;
        if (plat::dos_seek(handle, 0, 2, length) != plat::dos_ok) length = 0;
        long count = length / help_record_size;
        long current = screen_number >= 0 && screen_number < count ? screen_number : 0;
        for (;;) {
            show_record(handle, current);
            uint16_t k = get_key();
            if (k == key_up || k == key_pgup) {
                if (current > 0) --current;
            } else if (k == key_down || k == key_pgdn) {
                if (current < count - 1) ++current;
            } else {
                break;
            }
        }
        plat::dos_close(handle);
    }
    restore_window(whole);
    set_cursor_shape(0, 7);
}
