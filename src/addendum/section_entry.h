// Entering the addendum editor: enter_section from a TEXT field (the field's text handed over
// into the section's lines and, on leaving, offered back with "Import Addendum Field?") and
// from the sections menu, with the window saved, drawn and restored around edit_section.
#pragma once
#include "form/form_tables.h"

inline constexpr int entry_from_field = 0; // mode 0: hand-over and take-back of the text
inline constexpr int entry_from_menu = 1;  // mode 1: the section only

inline constexpr const char* addendum_marker = "See Attached Addendum.";

struct section_entry_state {
    // The TEXT field being edited, set up by the form editor before each field edit: the
    // layout it is shown through (its total is the field's capacity).
    layout_def field_layout = {};
    // The field's text as it was on entry, and the marker as the options give it.
    char field_text[1000] = {};
    char marker[24] = {};
};

section_entry_state& section_entry();
// Tests: a fresh state.
void reset_section_entry();

// Edits section `section`. Mode entry_from_field: `line` is the line buffer holding the
// field's text (the text editor's); the text moves into an empty section, and on leaving a
// section short enough to fit the field is offered back into it; the field is then shown
// again from the line buffer. Mode entry_from_menu: no text moves.
void enter_section(char* line, int section, int mode);

// Alt-A in a TEXT field, and typing past the end of a full one with the automatic overflow:
// the section named by the field being edited, entered in mode entry_from_field. A field that
// names no section sounds the bell.
void open_field_addendum();
