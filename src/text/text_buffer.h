// The line buffer of the text editor: INIT_TEXT, which loads a text and draws the field, and
// the editing primitives, which keep the text to at most 998 characters (inserting at index
// 998 or beyond is refused with the bell).
#pragma once
#include <cstdint>

// Copies `text` (null: none) into the line buffer, puts the cursor at index 0 on the first
// run, forgets what the field showed beyond its cells and draws the whole field. A text of
// 1000 characters or more ends the program with "INIT_TEXT: String too long".
void INIT_TEXT(const char* text);
// INIT_TEXT for a field whose cells may still show an earlier, longer text of its own:
// `earlier` holds the field's drawn extent as it was then (text_editor().extent, one byte a
// run), so that the cells that text used past the runs' ends are blanked too.
void INIT_TEXT_over(const char* text, const uint8_t* earlier);

// Inserts `c` at `index`; the last character is dropped when the text already holds 998.
// Refused (bell) at index 998 or beyond.
bool text_insert(int index, char c);
// Replaces the character at `index`, or inserts at the end of the text.
bool text_overtype(int index, char c);
// Deletes the character at `index`; false when there is none.
bool text_delete(int index);
// Deletes the character before `index`; false at index 0.
bool text_delete_before(int index);
// Inserts `s` at `index`, cutting the text so that it keeps to 998 characters. Refused (bell)
// at index 998 or beyond. Answers how many characters of `s` went in.
int text_insert_string(int index, const char* s);
// Deletes from `index` to the next space and the spaces after it; answers how many.
int text_delete_word(int index);
// Deletes the spaces at the start of the text; answers how many.
int text_delete_leading_spaces();
