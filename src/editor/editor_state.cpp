// The form editor's state: the one instance, the undo copy and the changed test.
#include "editor/editor_state.h"

#include "form/lookups.h"

#include <cstring>

editor_state& editor() {
    static editor_state e;
    return e;
}

void reset_editor() {
    editor() = editor_state{};
}

field_def* current_fields() {
    const editor_state& e = editor();
    screen_def* s = screen_entry(e.page_letter, e.screen_number + 1);
    return s ? s->fields : nullptr;
}

namespace {

bool heads_group(uint8_t kind) {
    return kind == CHOICE || kind == CHOICE_TEXT || kind == MENU;
}

} // namespace

void take_undo_copy(const field_def* fields, int i) {
    editor_state& e = editor();
    const field_def& f = fields[i];
    const char* v = f.value ? f.value : "";
    // A value longer than 100 characters is cut here; the buffer has one byte more, so the
    // terminator below still fits.
    size_t n = strnlen(v, undo_text_max);
    std::memcpy(e.undo_text, v, n);
    e.undo_text[n] = 0;

    e.undo_cell_count = 0;
    if (!heads_group(kind_of(f))) return;
    for (int c = 0; c < undo_cell_max; ++c) {
        const field_def& cell = fields[i + c];
        // The head at c = 0 is not itself a MEMBER, so only later cells are tested. The group ends
        // at the end record, at another kind or after nine cells; a head followed by two members
        // gives a count of 3.
        if (c > 0 && (cell.ftype == ftype_end || kind_of(cell) != MEMBER)) break;
        e.undo_cells[c][0] = cell.value ? cell.value[0] : 0;
        e.undo_cells[c][1] = 0;
        e.undo_cell_count = c + 1;
    }
}

bool field_changed(const field_def& f) {
    return std::strncmp(f.value ? f.value : "", editor().undo_text, undo_text_max) != 0;
}
