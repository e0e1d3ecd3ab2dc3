// The one set of seams of the page engine and printer output.
#include "print/engine_hooks.h"

print_engine_hooks& engine_hooks() {
    static print_engine_hooks h;
    return h;
}

void reset_engine_hooks() {
    engine_hooks() = print_engine_hooks{};
}
