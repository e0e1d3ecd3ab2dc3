// The print program's seams: where the interpreter, the page engine, printer output and the
// printer configuration reach work that the program's wiring connects (the page command, the
// stop key, the printer's command lines, the stateline, the output channel on a change of
// printer, the lines of the menus that show them). Each has a default that keeps a run going:
// the page command warns as an unknown command does, the page engine never stops and sends a
// printer's C lines itself, and nothing is redrawn.
#pragma once

struct print_hooks_state {
    // ---- the interpreter ----
    // A P command as stored: "P", the page number byte and the indent byte.
    void (*page_command)(const char* command);

    // ---- the page engine and printer output ----
    // Polls the stop key before every printed row: 0 goes on, anything else stops the page
    // and is what print_page answers. Default: never stops.
    int (*stop_key)();
    // Runs a printer-table command line (its type letter first). Default: a C line's bytes
    // are written to the output, other lines do nothing.
    void (*docommand)(const char* command);
    // A resumed run with an output file named by a D command: names that output again (from
    // the command, tokens replaced) through set_outdev_name. Default: the name stays.
    void (*restore_output_name)();
    // Redraws the device line at the top of the screen. Default: nothing.
    void (*redraw_device_line)();
    // The stateline's function character ('C', 'F', 'J', 'K', 'Q'). Default: 0, none.
    char (*stateline_function)();
    // Shows the printing progress line again on the current menu's entry row, with its last
    // values (after the alignment prompt). Default: nothing.
    void (*progress_again)();

    // ---- a change of printer by config_ok ----
    // Whether the output is open; its end sequence sent and closed; opened and its start
    // sequence sent; the device line and printer list redrawn. Defaults: closed, nothing.
    bool (*output_open)();
    void (*close_output)();
    void (*open_output)();
    void (*redraw_printer)();
};

print_hooks_state& print_hooks();
// Tests: the defaults again.
void reset_print_hooks();
