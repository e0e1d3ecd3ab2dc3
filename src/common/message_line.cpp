// The message line: row 24 saved, blanked and written in colour index 9 until a key.
#include "common/message_line.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/windows.h"

void show_message_line(const char* text) {
    const window_rect row24{24, 0, 24, 79};
    save_window(row24);
    set_write_position(24, 0);
    repeat_char(76, ' ', colour_message);
    put_text(24, 0, text, colour_message);
    get_key();
    restore_window(row24);
}
