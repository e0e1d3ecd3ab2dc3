// Finishing a value after the text field editor handed back the key that ended the edit:
// numbers formatted for their field, right-aligned texts moved to the field's right end.
#pragma once
#include "form/form_tables.h"

// Whether `key` ends an entry so that the value is finished: Enter, Tab or Shift-Tab.
bool finishing_key(int key);

// A NUMBER or ADJUST field's text, valid as a number (or the field's zero text): formatted
// for the field's width, decimals and zero text, and shown over a blank field. Anything else
// stays as typed. `text` holds at least the field's width + 1 bytes.
void finish_number(const field_def& f, char* text, int key);
// An RTEXT field's text that is not blank: trailing blanks removed, moved to the right end of
// the field's width behind spaces, and shown.
void finish_rtext(const field_def& f, char* text, int key);
// finish_number or finish_rtext by the field's kind; other kinds stay as typed.
void finish_value(const field_def& f, char* text, int key);
