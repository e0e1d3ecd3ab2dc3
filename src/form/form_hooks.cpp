// The form layer's seam and its default.
#include "form/form_hooks.h"

namespace {

// Reads the header at call time, so the result follows whatever report is current then.
void kept_position(report_position& out) {
    const report_header& h = report().kept;
    out.letter = h.bytes[rh::resume_letter];
    out.screen = h.bytes[rh::resume_screen];
    out.field = h.bytes[rh::resume_field];
}

constexpr form_hooks_state defaults{kept_position};

} // namespace

// Built on first call, so it is ready regardless of static initialisation order.
form_hooks_state& form_hooks() {
    static form_hooks_state h = defaults;
    return h;
}

// Overwrites the one shared object, so references already held stay valid.
void reset_form_hooks() {
    form_hooks() = defaults;
}
