// The one instance of the print program's process state.
#include "print/print_session.h"

print_session_state& print_session() {
    static print_session_state s;
    return s;
}

void reset_print_session() {
    print_session() = print_session_state{};
}
