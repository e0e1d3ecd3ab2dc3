// The field editing loop's state for the screen being edited, and the small field-list
// operations its parts share: skipping the fields the cursor passes over, the cells of a
// choice group, and the blanks written over parts of the status row.
#pragma once
#include "form/form_tables.h"

struct edit_loop_state {
    field_def* fields = nullptr; // the screen being edited
    layout_def* layouts = nullptr;
    bool from_menu = false;      // the main menu opened the editor
    bool editing_screen = false; // set while edit_screen runs
    int key = 0;                 // the last key
    int cells = 0;               // cells of the current field's choice group, 0 for none
    // The area through which a choice head's text is shown and edited.
    layout_def choice_layout = {};
    // The help screen of the form's fields; nothing in this form changes it.
    int help_screen = 0;
    char field_id[field_id_size] = {}; // "%c-%d-%d" of the current field
};

edit_loop_state& edit_loop();
// Tests: a fresh state.
void reset_edit_loop();

// Moved back out of a screen; also "no key".
inline constexpr int key_none = -1;

// Number of fields in the list, its end record not counted.
int field_total(const field_def* fields);
// Whether `i` is the end record of the list (or beyond it).
bool at_end(const field_def* fields, int i);
// The first field from `i` on that the cursor can stop on, or the end record's index.
int skip_forward(const field_def* fields, int i);
// Cells of the choice group headed by field `i`: 1 plus the members that follow a CHOICE,
// CHOICE_TEXT or MENU head; 0 for every other field.
int group_cells(const field_def* fields, int i);
// Whether a kind heads a choice group.
bool choice_head(uint8_t kind);

// `n` spaces at (`row`, `col`) in the cleared screen's colour; the cursor stays.
void blank_cells(int row, int col, int n);
// The field id of field `i` of the current screen into the state, and shown at row 0 over
// `blanks` spaces.
void show_field_id(int i, int blanks);

// The layout a TEXT-like field is shown and edited through: layout 0, filled from the field,
// for a single-line field (and for a field that names no layout of the screen).
layout_def& field_layout(const field_def& f, layout_def* layouts);
