// The document commands' seams and their defaults.
#include "documents/documents_hooks.h"

namespace {

void no_redisplay(int) {}
void no_command(bool) {}
void no_prompt(int, int, int, char*, size_t) {}
void no_redraw(field_def*, int) {}
void no_actions(field_def*, int, const char*) {}
void no_mark(int) {}
void no_marks() {}

// Values go by position, in the struct's member order; only line and cursor are null, so the
// function seams can be called without a check.
constexpr documents_hooks_state defaults{nullptr,   nullptr,    no_redisplay, no_command, no_prompt,
                                         no_redraw, no_actions, no_mark,      no_marks};

} // namespace

// Set to the defaults on the first call, then shared by reference.
documents_hooks_state& documents_hooks() {
    static documents_hooks_state h = defaults;
    return h;
}

// Overwrites the shared object in place, so references already held see the defaults.
void reset_documents_hooks() {
    documents_hooks() = defaults;
}
