// Lookups in the screen table: a screen by letter and number, a field by its id
// ("%c-%d-%d"), the global value index of a field and the field of a value index.
#pragma once
#include "form/form_tables.h"

#include <cstddef>

// Index into the screen table of screen `number` (from 1) of `letter`; -1 when none.
int screen_index(char letter, int number);
// The screen entry itself, or null.
screen_def* screen_entry(char letter, int number);

// The field named by `id` ("B-1-1"): letter 'A' to 'H', screen number and field number
// from 1, nothing else. Null when the id is malformed or names no field. `screen` and
// `number` (when given) receive the screen index and the field number.
field_def* find_field(const char* id, int* screen = nullptr, int* number = nullptr);

// Global value index of field `number` (from 1) of a screen: the screen's first value
// index plus the number minus 1. -1 when there is no such field.
int value_index(int screen, int number);
int value_index(const char* id);

// The field that holds value `index` (0 to 234), or null.
field_def* value_field(int index);

// Writes the id of field `number` of a screen into `out` ("%c-%d-%d"); empty when there is
// no such field or it does not fit.
void field_id(int screen, int number, char* out, size_t cap);
