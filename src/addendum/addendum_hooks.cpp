// The addendum writer's seams and their defaults.
#include "addendum/addendum_hooks.h"

#include "common/keys.h"

namespace {

// Answering 0 makes zap_section in the editor return before it loads or frees a line, so Alt-Z
// changes nothing.
int refuse_zap() {
    beep();
    return 0;
}

void refuse() {
    beep();
}

void refuse_documents(bool) {
    beep();
}

int nothing_saved() {
    return 1;
}

void store_nothing(const char*) {}

// The values are matched to the fields by position, so their order must follow
// addendum_hooks_state.
constexpr addendum_hooks_state defaults{refuse_zap, refuse,        refuse_documents,
                                        refuse,     nothing_saved, store_nothing};

} // namespace

addendum_hooks_state& addendum_hooks() {
    static addendum_hooks_state h = defaults;
    return h;
}

void reset_addendum_hooks() {
    addendum_hooks() = defaults;
}
