// Cursor moves over the runs of a text field, by the cells that the flow gave the text: one
// character, one row, one word, the ends of the text. Each needs a complete display and
// answers false when it cannot move.
#pragma once

// Right one character; fails at the end of the text or past the last run.
bool cursor_right();
// Left one character; fails at index 0.
bool cursor_left();
// To the row above at the same or a smaller column; fails at index 0.
bool cursor_up();
// To the row below at the same or a greater column, or to the end of the text; fails when no
// character stands on a later row.
bool cursor_down();
// To the start of the word (spaces before the cursor skipped first); fails at index 0.
bool word_left();
// To the start of the next word, or the end of the text; fails at the end of the text.
bool word_right();
void cursor_home();
void cursor_end();
// To `index`, stopping early at the end of the text or of the runs.
void move_cursor_to(int index);
