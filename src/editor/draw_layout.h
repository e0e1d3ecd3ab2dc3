// Drawing along a text field's layout: the empty input space with its continuation markers,
// and the plain showing of a text along the same rows.
#pragma once
#include "form/form_tables.h"

// Shows `text` through `layout` on the screen.
using text_drawer = void (*)(const layout_def& layout, const char* text);

// Underscores (colour index 6) where the text will go, and "+" and "-" alternating one
// column left of the continuation rows.
void draw_layout_blank(const layout_def& layout);

// The fill-in for the text flow: the text's characters one per cell along the layout's runs
// (first row, the rest of a long first line at `col2`, then rows of `screen_len2` at `col2`),
// in colour index 7, no word wrap, cut at the layout's `total`.
void draw_text_plain(const layout_def& layout, const char* text);
