// The print program's dispatch point that the program's wiring fills: the page command. Its
// default warns as an unknown command does.
#pragma once

struct print_hooks_state {
    // A P command as stored: "P", the page number byte and the indent byte.
    void (*page_command)(const char* command);
};

print_hooks_state& print_hooks();
// Tests: the defaults again.
void reset_print_hooks();
