// The field editing loop's state and the field-list operations its parts share.
#include "editor/edit_loop.h"

#include "common/colours.h"
#include "common/screen.h"
#include "editor/editor_state.h"

#include <cstdio>
#include <cstring>

namespace {} // namespace

edit_loop_state& edit_loop() {
    static edit_loop_state s;
    return s;
}

void reset_edit_loop() {
    edit_loop() = edit_loop_state{};
}

int field_total(const field_def* fields) {
    int n = 0;
    while (fields[n].ftype != ftype_end) ++n;
    return n;
}

// Counts the list anew on each call, so it holds for whatever list is passed in.
bool at_end(const field_def* fields, int i) {
    return i >= field_total(fields);
}

// An index outside the list is clamped first. When no stoppable field is left, the answer is the
// index of the end entry, which at_end recognises.
int skip_forward(const field_def* fields, int i) {
    int n = field_total(fields);
    if (i < 0) i = 0;
    if (i > n) i = n;
    while (i < n && cursor_skips(kind_of(fields[i]))) ++i;
    return i;
}

bool choice_head(uint8_t kind) {
    return kind == CHOICE || kind == CHOICE_TEXT || kind == MENU;
}

// The head counts as a cell: CHOICE, MEMBER, MEMBER, TEXT gives 3. The end entry is tested before
// the kind so that the scan stays inside the list.
int group_cells(const field_def* fields, int i) {
    if (!choice_head(kind_of(fields[i]))) return 0;
    int m = 1;
    while (fields[i + m].ftype != ftype_end && kind_of(fields[i + m]) == MEMBER) ++m;
    return m;
}

void blank_cells(int row, int col, int n) {
    char spaces[81];
    if (n > 80) n = 80;
    if (n <= 0) return;
    std::memset(spaces, ' ', static_cast<size_t>(n));
    spaces[n] = 0;
    put_text(row, col, spaces, colour_background);
}

void show_field_id(int i, int blanks) {
    const editor_state& e = editor();
    auto& s = edit_loop();
    char id[32];
    // Screen and field are stored from 0 and shown from 1: page B, screen 0, index 1 gives
    // "B-1-2".
    std::snprintf(id, sizeof id, "%c-%d-%d", e.page_letter, e.screen_number + 1, i + 1);
    std::snprintf(s.field_id, sizeof s.field_id, "%.*s", field_id_size - 1, id);
    char spaces[16] = {};
    std::memset(spaces, ' ', static_cast<size_t>(blanks < 15 ? blanks : 15));
    // Blanks go first to wipe a longer id shown before, such as "B-1-10" ahead of "B-2-1".
    put_text(0, 0, spaces, colour_label);
    put_text(0, 0, s.field_id, colour_label);
}

// Link 0 and links beyond the table share record 0, which is refilled on each such call, so an
// earlier reference to it then describes the newer field.
layout_def& field_layout(const field_def& f, layout_def* layouts) {
    if (f.link != 0 && f.link < max_layouts) return layouts[f.link];
    layout_def& l = layouts[0];
    uint16_t w = f.width > 0 ? static_cast<uint16_t>(f.width) : 0;
    // Equal lengths make the layout a single row with no continuation.
    l.total = l.print_len = l.screen_len = w;
    l.row = f.vrow;
    l.col = f.vcol;
    return l;
}
