// The seams between the page engine and printer output and the rest of the print program (the
// PAK interpreter, the menus and the commands), each with a safe default for when it is not
// connected.
#pragma once

struct print_engine_hooks {
    // Polls the stop key before every printed row: 0 goes on, anything else stops the page
    // and is what print_page answers. Default: never stops.
    int (*stop_key)() = nullptr;
    // Runs a printer-table command line (its type letter first). Default: a C line's bytes
    // are written to the output, other lines do nothing.
    void (*docommand)(const char* command) = nullptr;
    // A resumed run with an output file named by a D command: names that output again (from
    // the command, tokens replaced) through set_outdev_name. Default: the name stays.
    void (*restore_output_name)() = nullptr;
    // Redraws the device line at the top of the screen. Default: nothing.
    void (*redraw_device_line)() = nullptr;
    // The stateline's function character ('C', 'F', 'J', 'K', 'Q'). Default: 0, none.
    char (*stateline_function)() = nullptr;
    // Shows the printing progress line again on the current menu's entry row, with its last
    // values. Default: nothing.
    void (*show_progress)() = nullptr;
};

print_engine_hooks& engine_hooks();
// Tests: every seam back to its default.
void reset_engine_hooks();
