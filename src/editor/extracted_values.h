// Values put into the form from outside the field editor as if they had been typed: the
// extraction from another report fills every field of a page letter this way, then the
// editor goes back to where it was and draws the page again.
#pragma once
#include "editor/editor_state.h"

// Where the editor is, kept while fields of other screens are filled.
struct editor_place {
    char page_letter = 'A';
    int screen_number = 0;
    int field = -1;
    char undo_text[undo_text_max + 1] = {};
    char undo_cells[undo_cell_max][2] = {};
    int undo_cell_count = 0;
};

editor_place keep_editor_place();

// Field `k` of screen `screen` (an index into the screen table) takes `text`, cut to its
// width, as after Enter on it: the value before the change is taken as the undo copy (of
// the whole choice group when the field belongs to one), the value stored, and the field's
// actions run on its own screen. It is redrawn when `shown` (its screen is on show): through
// its layout when it has one, else over underscores of its width.
void take_value_as_entered(int screen, int k, const char* text, bool shown);

// Back to `p`. With `redraw`, the screen on show is drawn again (its drawn-screen action
// runs) and its current field shown as current: label, id and status words.
void back_to_place(const editor_place& p, bool redraw);
