// The one print state of the program.
#include "print/print_state.h"

print_state st;

void reset_print_state() {
    st = print_state{};
}
