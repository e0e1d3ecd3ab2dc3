// The print program's dispatch point with its default: the page command warns as an unknown
// command.
#include "print/print_hooks.h"

#include "print/messages.h"

namespace {

void warn_page(const char* command) {
    warning("docommand() unknown [%s]", command);
}

print_hooks_state defaults() {
    print_hooks_state h{};
    h.page_command = warn_page;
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
