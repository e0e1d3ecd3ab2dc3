// The form editor's state for the whole run: where the editor is (screen, page letter, screen
// number, field), the stop count of the drawn screen, the undo copy of the current field, the
// screen-output switch.
#pragma once
#include "form/form_tables.h"

#include <cstdint>

inline constexpr int undo_text_max = 100; // characters of a value kept in the undo copy
inline constexpr int undo_cell_max = 9;   // cells of a choice group kept in the undo copy

struct editor_state {
    // The current screen, as field ids name it: its letter and its number within the letter
    // (from 0). Its index in the screen table is screen_index(page_letter, screen_number + 1).
    char page_letter = 'A';
    int screen_number = 0;
    int field = -1;     // index of the current field in its screen's list, -1 for none
    int stop_count = 0; // set by draw_page for the screen on show
    int text_start = 0; // cursor index at which the next text edit starts
    bool choice_text_shown = false;

    // Taken when a field becomes current: its value (cut at 100 characters) and, for a
    // choice group, the first character of each cell.
    char undo_text[undo_text_max + 1] = {};
    char undo_cells[undo_cell_max][2] = {};
    int undo_cell_count = 0;

    // Off while fields are filled without being shown (extraction from another report):
    // question highlighting and field redrawing then write nothing.
    bool screen_output = true;
};

editor_state& editor();
// Tests: a fresh state (screen output on).
void reset_editor();

// The fields of the current screen (page letter and screen number), or null.
field_def* current_fields();

// Records the undo copy of field `i` of `fields`: its value and, when it heads a choice
// group, the first character of every cell of the group.
void take_undo_copy(const field_def* fields, int i);
// Whether the value of `f` differs from the undo copy (within the copy's 100 characters).
bool field_changed(const field_def& f);
