// The set-up of one report's print menus and the exit check registered with it.
#include "print/p_init.h"

#include "common/keys.h"
#include "common/shell_interface.h"
#include "print/formatted_output.h"
#include "print/heapdump.h"
#include "print/info_screen.h"
#include "print/menu_state.h"
#include "print/menu_table.h"
#include "print/pak_table.h"
#include "print/print_state.h"
#include "print/printer_config.h"

#include <cstdio>

namespace {

// Seven bytes that nothing writes: a stray write through a null-based pointer shows here.
unsigned char guard[7];
// Set by the first p_init and never cleared, so that a second report in the same process does not
// register the exit check again.
bool registered = false;

void exit_check() {
    print_exit_check();
}

} // namespace

unsigned char* null_guard_area() {
    return guard;
}

// Both tests run before the single key wait, so one exit can show a heap fault and a changed guard
// byte together; with neither, nothing is printed and no key is awaited.
bool print_exit_check() {
    bool found = false;
    switch (check_heap()) {
    case heap_outcome::bad_start:
        put_stdout("\nBad start of near heap.");
        found = true;
        break;
    case heap_outcome::bad_node:
        put_stdout("\nBad node in near heap.");
        found = true;
        break;
    default: break;
    }
    bool dirty = false;
    for (unsigned char c : guard) dirty = dirty || c != 0;
    if (dirty) {
        put_stdout("\nNull Pointer: ");
        for (unsigned char c : guard) {
            char text[16];
            // Each guard byte appears as its decimal value and its character, so 65 gives "65:A ";
            // control codes and 127 show as a blank, so that a stray 7 or 10 does not act on the
            // screen.
            std::snprintf(text, sizeof text, "%u:%c ", c, c < 32 || c == 127 ? ' ' : c);
            put_stdout(text);
        }
        found = true;
    }
    if (found) {
        put_stdout("\n\aPRESS ANY KEY TO FINISH EXIT. ");
        get_key();
    }
    return found;
}

void p_init() {
    if (!registered) {
        registered = true;
        add_exit_release(exit_check);
    }
    p_init_pcd();
    build_menu_table();
    reset_print_menus();
    take_report_sizes();
    st.menu_letter = 'A';
}

void free_print_tables() {
    free_pak_table();
    free_menu_table();
    reset_print_menus();
    reset_printer_config();
}
