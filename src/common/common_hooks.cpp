// The common layer's seam and its default.
#include "common/common_hooks.h"

namespace {

void save_nothing(memory_failure) {}

constexpr common_hooks_state defaults{save_nothing};

} // namespace

common_hooks_state& common_hooks() {
    static common_hooks_state h = defaults;
    return h;
}

void reset_common_hooks() {
    common_hooks() = defaults;
}
