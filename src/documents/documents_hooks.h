// The document commands' seams: what the modules above lend them (the text field editor's
// line buffer and its redisplay, the one-line prompt, the form editor's field redraw and
// field actions, the scrap marks). The program fills them at start-up; until then each has a
// safe default that leaves the feature off (no feedback shown, no prompt, nothing redrawn, no
// scrap marks shown).
#pragma once
#include "form/form_tables.h"

#include <cstddef>

struct documents_hooks_state {
    // The text field editor's line buffer (1000 bytes) and cursor index while a field is
    // edited (null: none lent, no text is changed), and its redisplay from an index (the
    // cursor shown at its index afterwards).
    char* line;
    int* cursor;
    void (*redisplay)(int from);
    // A command is being typed (every key then comes to document_key) or has ended.
    void (*command_active)(bool on);
    // A one-line prompt of `width` characters at (row, col) in prompt mode: Enter accepts,
    // Esc empties. `text` (`cap` bytes) comes back cut to the width. Default: left as it is.
    void (*prompt)(int row, int col, int width, char* text, size_t cap);
    // Field k of a screen's list shown again through its layout.
    void (*redraw_field)(field_def* fields, int k);
    // The field actions after field k's text was replaced; `old_text` is the text before.
    void (*field_replaced)(field_def* fields, int k, const char* old_text);
    // Scrap marks shown at the cursor (0 first, 1 second), and taken off again.
    void (*set_scrap_mark)(int which);
    void (*clear_scrap_marks)();
};

documents_hooks_state& documents_hooks();
// Tests: every seam back to its default.
void reset_documents_hooks();
