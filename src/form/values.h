// The value buffers of the form's fields: one NUL-terminated text of at most `width`
// characters per field, in a buffer of `width` + 1 bytes, for every field of every screen.
#pragma once

// Gives every field of the twelve screens its buffer, empty. A field that already has one
// keeps it. Out of memory ends the program (exit code 8).
void alloc_values();
// Releases every value buffer; the fields are left without one.
void free_values();
// Empties every value of one screen (index into the screen table), except CALC fields,
// which get the number zero formatted for the field.
void clear_values(int screen);
