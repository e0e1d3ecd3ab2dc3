// The reaction of a hot box or a choice group to a key: a cell marked with "X" or with a mark
// of the user's own, the group emptied, a cell added with a shifted digit, and the free text
// that a CHOICE_TEXT head may hold instead of a mark.
#pragma once
#include "form/form_tables.h"

// `i` is the hot box or the group's head, `cells` the cells of its group (a hot box has one).
// Answers the field to go on with: `i` to stay, the field after the cell or the group when a
// mark was set.
int choice_key(field_def* fields, layout_def* layouts, int i, int key, int cells);
