// The addendum editor: edit_section, the full-screen editor of one addendum section, its
// state, and the line-level helpers that the tab ruler shares.
#pragma once
#include "addendum/addendum_window.h"
#include "addendum/block_descriptor.h"
#include "form/form_tables.h"

#include <cstdint>

struct addendum_editor_state {
    int section = -1;           // the section being edited
    int16_t line = -1;          // the current line
    int row = first_text_row;   // its text row
    int col = 0;                // the cursor column for the next line entered
    block_descriptor block;     // the marked block and its display state
    bool entered_empty = false; // the current line had no text when the cursor entered it
    bool running = false;       // edit_section is running
    char* work = nullptr;       // the caller's work buffer (80 bytes at least)
    // The current line is edited as a one-row field of 78 characters on its text row.
    layout_def layout = {row_cells,          first_text_row, text_col,  row_cells, row_cells,
                         first_text_row + 1, text_col,       row_cells, row_cells};
};

addendum_editor_state& addendum_editor();
// Tests: a fresh state (no section).
void reset_addendum_editor();

// Edits section `section` from line `line` at column `col` until F3 or Esc. The window is
// drawn by the caller; the editor shows the section's lines around `line` (as low in the
// window as the lines before it allow) and keeps the window up to date.
void edit_section(int section, int16_t line, int col, char* work);

// ---- shared with the tab ruler and the entry ----

// Draws the ten text rows around the current line (which stays on its row unless fewer
// lines precede it), the ruler row and the free count.
void redraw_window();
// The text row on which line `n` of the current section shows when the window is filled
// up to it: its position in the section, at most the bottom row.
int row_for_line(int16_t n);
// Reflows the current line for `steps` (reflow_local or reflow_to_paragraph) and moves the
// cursor with its text: `text` is what the cursor index `cursor` pointed into before.
void reflow_and_follow(int steps, const char* text, int cursor);
// The line before `n` gets the paragraph-end flag (and its marker is redrawn) unless it is
// a ruler or there is none.
void end_paragraph_before(int16_t n);
