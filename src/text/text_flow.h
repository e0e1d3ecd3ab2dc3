// The flow of a text over its field's runs: characters drawn cell by cell from an index with
// word wrap, the rest of the field cleared, the redisplay that may stop for a waiting key,
// the hardware cursor put where the cursor index stands, and how much of a text the field
// can show.
#pragma once

enum class redisplay_kind {
    complete,      // runs to the end; every word that crosses a row's end is wrapped
    interruptible, // stops when a key is waiting; the row it starts on may let a word stick out
};

// Draws the text from index `from` (at most text_editor().placed) to its end and clears the
// rest of the field, with the cursor hidden, then shows the cursor at its index again.
// `typed` is the index of a character just typed (wrapped at once when it crosses the end
// of a row), or -1. Answers whether the display is now complete.
bool redisplay_from(int from, redisplay_kind kind, int typed = -1);
// Redisplay from the cursor.
bool redisplay(redisplay_kind kind);
// Finishes a display that an interruptible redisplay left incomplete.
void complete_display();
// Draws the whole field again from its first run.
void full_redraw();

// The first index that stands past the last run (the text's length when all of it shows).
int shown_end();
// The same for the settled flow of the line buffer as it is now (every word wrapped as a
// complete redisplay wraps it), measured without drawing or changing what was drawn.
int settled_shown_end();
// Puts the cursor's run, row and column and the hardware cursor at the cursor index.
void place_cursor();
