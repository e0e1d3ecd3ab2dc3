// The text editing that the calculator works through, and the simple one-line input that
// serves until the program installs the text field editor in its place at start-up.
#pragma once
#include "form/form_tables.h"

inline constexpr int edit_line_size = 1000; // the line buffer: 999 characters and the NUL

// The editing state the calculator uses: the line buffer with the cursor index in it, and
// the editing of one layout in prompt mode.
struct line_editing {
    char* line = nullptr; // edit_line_size bytes
    int* cursor = nullptr;
    // Makes `layout` the edited area and loads `text` into the line buffer (cursor index 0,
    // the whole area drawn).
    void (*prepare)(const layout_def& layout, const char* text) = nullptr;
    // Edits the line buffer from cursor index `start` until a key it does not use, which it
    // pushes back onto the pushback stack before returning.
    void (*edit)(int start) = nullptr;
};

// The simple line input: its own line buffer and cursor, the layout's first row only.
struct simple_line_state {
    char line[edit_line_size] = {};
    int cursor = 0;
    layout_def layout = {};
};

simple_line_state& simple_line();
// Tests: an empty line and no layout.
void reset_simple_line();
// The simple line input as the calculator's editing.
line_editing calculator_line_editing();

void simple_line_prepare(const layout_def& layout, const char* text);
// Typed characters are inserted up to the layout's `total`; Backspace, Del, Left, Right,
// Home, End and ^Y edit; Left at index 0, Right at the end and every other key are handed back.
void simple_line_edit(int start);
