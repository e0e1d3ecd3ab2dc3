// The text field editor's seams and their defaults.
#include "text/text_hooks.h"

#include "common/keys.h"

namespace {

// Keeps one table of handlers that is copied from the defaults on first use and copied from them
// again on reset, so replaced handlers are dropped together.
document_result no_documents(uint16_t& key) {
    if (key != key_f6 && key != key_shift_f6 && key != key_alt_f6)
        return document_result::handle_normally;
    beep();
    return document_result::done;
}

void no_addendum() {
    beep();
}

constexpr text_hooks_state defaults{no_documents, no_addendum};

} // namespace

text_hooks_state& text_hooks() {
    static text_hooks_state h = defaults;
    return h;
}

void reset_text_hooks() {
    text_hooks() = defaults;
}
