// apply_document: the insert or save that a document command in a TEXT field asked for,
// carried out on the field and the fields of its group once the text field editor has handed
// F6 back to the form editor.
#pragma once
#include "form/form_tables.h"

struct apply_result {
    int field;      // the field to go on with
    int text_start; // the cursor index at which its editing starts again
};

// Field i of `fields` (a screen's list) is the current field, `cursor` the text field
// editor's cursor index in it, `insert_mode` the editor's insert mode.
//
// Insert: the documents of the number list (or the one chosen in the list window when no
// number was typed) go into the field, string k of each into field i + k of the group. With
// insert mode on, the cursor past index 0 and a one-string document, the string is inserted
// at the cursor; otherwise the first document replaces the text and later ones follow after
// a space, as far as the field's width allows. A filled field F-1-2 or D-1-4 records the
// document's number in the report header. The cursor ends after an insertion; otherwise one
// Enter per filled field is pushed, which takes the form editor past them.
//
// Save: when the document file is usable, the values of the field and its group are written
// as the document typed (or a new one) and "<Doc saved as %d>" is shown; otherwise a beep.
apply_result apply_document(field_def* fields, int i, int cursor, bool insert_mode);
