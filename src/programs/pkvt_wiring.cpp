// The print program's seams filled at start-up: the page command goes to the page engine;
// the engine's stop key, command runner, stateline function, progress line and the output
// name of a resumed run come from the interpreter, the commands and the menus; a change of
// printer by config_ok closes and reopens the output and redraws the printer lines.
#include "programs/pkvt_wiring.h"

#include "print/docommand.h"
#include "print/menu_lines.h"
#include "print/page_commands.h"
#include "print/print_device.h"
#include "print/print_hooks.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"
#include "print/stop_key.h"

namespace {

void page(const char* command) {
    page_command(command);
}

char stateline_function() {
    return st.stateline[0];
}

bool output_is_open() {
    return output_channel().out_open != 0;
}

void close_output() {
    printer_end();
    prtclose();
}

void open_output() {
    prtopen();
    printer_start();
}

} // namespace

void wire_print_program() {
    print_hooks_state& h = print_hooks();
    h.page_command = page;
    h.stop_key = stop_key;
    h.docommand = docommand;
    h.restore_output_name = restore_output_name;
    h.stateline_function = stateline_function;
    h.progress_again = show_progress_again;
    h.redraw_device_line = show_top_line;
    h.output_open = output_is_open;
    h.close_output = close_output;
    h.open_output = open_output;
    h.redraw_printer = redraw_printer_lines;
}
