// Drawing one screen of the form from its tables: static texts, labels and values by kind, the
// report name at the top, and the stop count that the field editor needs.
#pragma once
#include "form/form_tables.h"

inline constexpr const char ftype_error_message[] = "Error - draw_page/ftype bad.";

// Draws the screen's texts, labels and values, sets the editor's stop count and runs the
// screen's drawn-screen action. `layouts` record 0 is filled for single-line text fields.
void draw_page(const text_item* texts, field_def* fields, layout_def* layouts);

// The number of fields from the first up to and including the last one the cursor can stop
// on (every kind but MEMBER, CALC, CALC_ALT and HIDDEN); 0 when there is none.
int stop_count_of(const field_def* fields);
