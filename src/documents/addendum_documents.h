// insert_documents: F6 (the documents of the section's field) and Shift-F6 (the scraps) in
// the addendum editor. The numbers are typed on the window's bottom row, or chosen in the
// list window, and each document's first string goes in at the cursor of the current line,
// wrapped onto new lines of the section as it goes.
#pragma once
#include <cstdint>

// Where the addendum editor's cursor stands: the section, its current line and column, and
// the text row the line shows on.
struct addendum_cursor {
    int section = -1;
    int16_t line = -1;
    int col = 0;
    int row = 0;
};

// Answers the lines that the insertion moved the cursor down by (0 when it stayed on its
// line), or -1 when nothing went in. `at` then stands just after the inserted text.
int insert_documents(bool scraps, addendum_cursor& at);

// The insertion itself: `text` put into line `at.line` at `at.col`. A line takes characters
// up to column 76; what does not fit goes to a new line after it, from the last space or
// hyphen of the line (the space dropped, the hyphen starting the new line), or from column
// 77 when there is none. New lines take the line's flags; the paragraph end moves to the
// last of them. Stops where the pool runs out. Answers the new lines written into.
int insert_addendum_text(addendum_cursor& at, const char* text);
// Splits the current line at the cursor when text follows it: the rest goes to a new line
// after it, which takes the paragraph end. False when no line is free.
bool split_at_cursor(const addendum_cursor& at);
