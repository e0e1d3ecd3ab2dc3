// The print program's seams with their defaults: the page command warns as an unknown command,
// the menu screens are drawn in their least form (the offered letters and the key prompt),
// with no configuration or single-page menu to enter; the page engine never stops and sends a
// printer's C lines itself; and the progress line's last values.
#include "print/print_hooks.h"

#include "common/colours.h"
#include "common/help_viewer.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/print_state.h"
#include "print/printer_output.h"

#include <cstdio>

namespace {

void warn_page(const char* command) {
    warning("docommand() unknown [%s]", command);
}

void least_main_menu() {
    clear_screen(colour_background);
    put_text_centred(0, "*** MAIN PRINT-MENU [KVT Form] ***", colour_title);
    put_text(4, 3, "Print:", colour_background);
    const menu_table_state& m = menu_table();
    for (int i = 0; i < menu_letters; ++i) {
        const menu_entry& e = m.entry[i];
        if (!e.offered) continue;
        // The selected letter's line in the frames' colour.
        int colour = 'A' + i == st.menu_letter ? colour_frame : colour_background;
        put_char_at(4 + i, 10, 'A' + i, colour);
        put_text_n(4 + i, 12, e.title, colour, 67);
    }
    put_text(15, 3, "Enter: _        A-  Select PAK   RETURN Execute   ESC Exit",
             colour_background);
    put_char_at(15, 21, last_offered_letter(), colour_background);
    set_cursor(15, 10);
}

void least_progress(char copy, char copies) {
    put_text(15, 3, "PRINTING COPY # OF #   ......   Hit P anytime to stop printing",
             colour_background);
    put_char_at(15, 17, copy, colour_background);
    put_char_at(15, 22, copies, colour_background);
}

int no_diagnostic_key(uint16_t) {
    return 0;
}

void form_help() {
    char name[path_buffer_size] = {};
    if (const char* p = companion_path(companion::help, ""))
        std::snprintf(name, sizeof name, "%s", p);
    show_help(name, 8);
}

void nothing() {}

uint16_t no_menu() {
    beep();
    return key_esc;
}

int never_stop() {
    return 0;
}

void plain_command(const char* command) {
    if (command[0] == 'C') prtstr(command + 1);
}

char no_function() {
    return 0;
}

bool output_closed() {
    return false;
}

print_hooks_state defaults() {
    print_hooks_state h{};
    h.page_command = warn_page;
    h.show_main_menu = least_main_menu;
    h.show_progress = least_progress;
    h.diagnostic_key = no_diagnostic_key;
    h.help_screen = form_help;
    h.info_screen = nothing;
    h.config_menu = no_menu;
    h.single_page_menu = no_menu;
    h.stop_key = never_stop;
    h.docommand = plain_command;
    h.restore_output_name = nothing;
    h.redraw_device_line = nothing;
    h.stateline_function = no_function;
    h.progress_again = nothing;
    h.output_open = output_closed;
    h.close_output = nothing;
    h.open_output = nothing;
    h.redraw_printer = nothing;
    return h;
}

} // namespace

void show_progress(char copy, char copies) {
    menu_table_state& m = menu_table();
    m.progress_copy = copy;
    m.progress_copies = copies;
    print_hooks().show_progress(copy, copies);
}

void show_progress_again() {
    const menu_table_state& m = menu_table();
    print_hooks().show_progress(m.progress_copy, m.progress_copies);
}

print_hooks_state& print_hooks() {
    static print_hooks_state h = defaults();
    return h;
}

void reset_print_hooks() {
    print_hooks() = defaults();
}
