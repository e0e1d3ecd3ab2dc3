// Small operations on the form's fields that the field actions share: reading and setting a
// field as a number, redrawing a value in place, and finding a field of a given screen.
#pragma once
#include "form/form_tables.h"

// Field `index` (from 0) of screen `number` (from 0) of `letter`, or null.
field_def* screen_field(char letter, int number, int index);

// Whether the field holds no text (or has no value buffer).
bool field_empty(const field_def& f);

// The field's value read as a number (limit: its width); 0 without a value buffer.
double field_number(const field_def& f);

// Writes `v` into the field as its number text: formatted for the field's width (at most
// 80 characters), decimals and zero text, with the entry flags cleared first.
void set_field_number(field_def& f, double v);

// When screen output is on: underscores over the field's width, then its value, both in the
// field's colour (colour index 6 shown as 7).
void redraw_field(const field_def& f);
