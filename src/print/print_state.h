// The print state `st`: the run flags set by the printer-code defaults, the stateline and the
// menus. A flag in lower case was locked by the printer-code file.
#pragma once
#include <cstdint>

struct print_state {
    char stage_f = 'F';           // F final, D draft
    char copies_f = 'N';          // N copies may be changed, L locked
    char queue_f = 'F';           // N print queuing on, F off
    char order_f = 'N';           // N NORM, A ALT, I INV
    char spawn_f = 'F';           // N programs are spawned, else chained through the shell
    int16_t copies_default = '1'; // the copies digit RETURN starts a run with
    int16_t cur_printer = 1;      // current printer entry, 1 to the printer count
    int16_t config_f = 'N';       // N configuration checking on, F off
};

extern print_state st;
// Tests: the state as at start-up.
void reset_print_state();
