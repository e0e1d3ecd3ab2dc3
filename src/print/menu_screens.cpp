// Drawing the main print menu and the configuration menu.
#include "print/menu_screens.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/screen.h"
#include "print/menu_lines.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/single_page.h"

#include <cctype>
#include <cstring>

namespace {

// Draws whole menu screens from the menu table, the printer list and the settings. Each menu
// clears the screen and sets st.menu before calling the shared line functions, because those
// choose their rows by it, and places the cursor last, after all text is written.
void frame() {
    draw_box(0, 2, 79, 23, "", colour_background);
}

bool unlocked(char flag) {
    return std::isupper(static_cast<unsigned char>(flag)) != 0;
}

} // namespace

void show_version() {
    // Text of n characters starts at column 80 - n and so ends in column 79.
    put_text(0, 80 - static_cast<int>(std::strlen(print_version)), print_version,
             colour_background);
}

void show_main_menu(bool prompt) {
    clear_screen(colour_background);
    st.menu = 1;
    frame();
    draw_divider({13, 0, 1, 79});
    draw_divider({16, 0, 1, 79});
    clear_working_rows();
    // Comes before the printer list and the top line because it may change the current printer,
    // which both show.
    if (prompt) show_prompt_line();
    put_text_centred(0, "*** MAIN PRINT-MENU [KVT Form] ***", colour_title);
    show_version();
    put_text(4, 3, "Print:", colour_background);
    const menu_table_state& m = menu_table();
    for (int i = 0; i < menu_letters; ++i) {
        const menu_entry& e = m.entry[i];
        if (!e.offered) continue;
        int colour = 'A' + i == st.menu_letter ? colour_highlight : colour_background;
        put_char_at(4 + i, 10, 'A' + i, colour);
        put_text_n(4 + i, 12, e.title, colour, 67);
    }
    show_printer_list(17, 3);
    miscinfo(3);
    show_top_line();
    put_text(15, 68, "ALT-H HELP", colour_background);
    put_text(15, 3, "Enter: _        A-  Select PAK   RETURN Execute   ESC Exit",
             colour_background);
    // Column 21 is the blank after "A-", so with E as the last letter the line reads "A-E Select
    // PAK". The cursor then goes to the underscore in column 10.
    put_char_at(15, 21, last_offered_letter(), colour_background);
    set_cursor(15, 10);
}

void show_config_menu() {
    clear_screen(colour_background);
    st.menu = 3;
    frame();
    draw_divider({9, 0, 1, 79});
    show_version();
    put_text_centred(0, "*** CONFIGURATION PRINT-MENU [KVT Form] ***", colour_title);
    show_printer_list(3, 3);
    miscinfo(10);
    show_top_line();
    const int c = colour_background;
    put_text(11, 3, "MODIFY CONFIGUATION MENU:", c);
    put_text(13, 3, "ESC.......Exit this menu.", c);
    put_text(14, 3, "P.........Change current selected printer.", c);
    // The row moves on only for lines shown, so the list has no gaps. With all four settings they
    // take rows 15 to 18 and the choice line goes on row 20.
    int row = 15;
    if (std::toupper(static_cast<unsigned char>(st.copies_f)) != 'L')
        put_text(row++, 3, "C.........Change default copies number.", c);
    if (unlocked(st.stage_f)) put_text(row++, 3, "S.........Toggle print stage final/draft.", c);
    if (unlocked(st.queue_f)) put_text(row++, 3, "Q.........Toggle print queuing on/off.", c);
    if (unlocked(st.order_f))
        put_text(row++, 3, "O.........Switch PAK page order (NORM, INV, ALT).", c);
    put_text(row + 1, 3, "_ Your choice?", c);
    set_cursor(row + 1, 3);
}

void redoscreen(int screen) {
    switch (screen) {
    case 1: show_main_menu(true); break;
    case 2: show_single_page_menu(true); break;
    case 3: show_config_menu(); break;
    default: warning("redoscreen()");
    }
}
