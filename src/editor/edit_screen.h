// Editing one drawn screen: the fields entered one after the other, each edited by its kind,
// and the keys acted on, until a key ends the screen.
#pragma once
#include "form/form_tables.h"

// Edits the fields of the screen on show (the editor's page letter and screen number) from
// the remembered field, the remembered sub-position or the first field. Answers the key that
// ended the screen: F1, Shift-F1, F3, F4, PgUp, PgDn, -1 (moved back out of the screen), a
// page letter, Alt-Z (the screen is to be emptied), or the key after which the user
// confirmed the end-of-screen question.
int edit_screen(field_def* fields, layout_def* layouts, int from_menu);

// The status words of the current field at the foot of the screen: "ADDEND" for a field that
// names an addendum section, else its kind's word; "MENU" when the main menu opened the editor.
void show_field_status(const field_def& f);
