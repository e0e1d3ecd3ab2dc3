// EDIT_TEXT, the one key loop that edits the line buffer for a TEXT field (field mode), the
// current addendum line (addendum mode) and one-line prompts (prompt mode), and the settings
// its callers give it: the addendum mode, ruler editing, right and decimal tabs, the field's
// name and help screen.
#pragma once
#include <cstdint>

struct layout_def;

// What EDIT_TEXT answers.
inline constexpr int edit_handed_back = 0; // a key was pushed back for the caller to read
inline constexpr int edit_at_capacity = 1; // addendum mode: the line reached its capacity

// Edits the line buffer from cursor index `start` (stopping early at the end of the text or
// of the runs) until a key that belongs to the caller, which it pushes back onto the
// keyboard's pushback stack. `prompt` nonzero: prompt mode; otherwise the addendum mode
// decides between field and addendum mode. The field is set up by SCREEN_CONVERT and
// INIT_TEXT first.
int EDIT_TEXT(int start, int prompt);

// One key through EDIT_TEXT's key table.
enum class key_outcome { next, handed_back, at_capacity };
key_outcome edit_text_key(uint16_t key, bool prompt);

// The shapes in which the form editor takes the text field editor at start-up: a field
// shown through its layout (SCREEN_CONVERT, then INIT_TEXT of `text`), and EDIT_TEXT in field
// or prompt mode from a cursor index. The line buffer is text_editor().line.
void text_field_show(const layout_def& layout, const char* text);
void text_field_edit(int start);
void text_prompt_edit(int start);

// The addendum editor edits its current line in addendum mode.
void set_addendum_mode(bool on);
// The current addendum line is ruler line `line` (-1: not a ruler).
void set_ruler_line(int line);
// Tab stopped the cursor at a right (or decimal) stop: the next characters typed fill the
// text before the stop towards the left.
void start_tab_fill(bool decimal);
void end_tab_fill();
// The form field being edited (its id names its addendum section) and the help screen of
// its page.
void set_text_field(const char* id, int help_screen);
