// The common layer's seams and their defaults.
#include "common/common_hooks.h"

#include "common/keys.h"

namespace {

void save_nothing(memory_failure) {}

void no_help(int) {
    beep();
}

constexpr common_hooks_state defaults{save_nothing, no_help};

} // namespace

common_hooks_state& common_hooks() {
    static common_hooks_state h = defaults;
    return h;
}

void reset_common_hooks() {
    common_hooks() = defaults;
}
