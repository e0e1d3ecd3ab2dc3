// The print program's seams with their defaults: the page command warns as an unknown command;
// the page engine never stops and sends a printer's C lines itself; nothing is redrawn.
#include "print/print_hooks.h"

#include "print/messages.h"
#include "print/printer_output.h"

namespace {

void warn_page(const char* command) {
    warning("docommand() unknown [%s]", command);
}

void nothing() {}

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

print_hooks_state& print_hooks() {
    static print_hooks_state h = defaults();
    return h;
}

void reset_print_hooks() {
    print_hooks() = defaults();
}
