// The form editor's seams: the one instance with its stand-ins, and the plain text editing that
// stands in for the text field editor.
#include "editor/editor_hooks.h"

#include "common/keys.h"

#include <algorithm>
#include <cstring>

namespace {

int no_section(const char*) {
    return -1;
}

int stay_on_field(field_def*, int i) {
    beep();
    return i;
}

void refuse() {
    beep();
}

void no_claims() {}

int nothing_saved() {
    return 1;
}

bool never() {
    return false;
}

editor_hooks_state stand_ins() {
    editor_hooks_state h;
    h.text = plain_field_editing();
    h.calculator = calculator_line_editing();
    h.draw_text_field = draw_text_plain;
    h.section_state = no_section;
    h.apply_document = stay_on_field;
    h.extract = refuse;
    h.draw_menu = refuse;
    h.release_claims = no_claims;
    h.save_files = nothing_saved;
    h.addendum_mode = never;
    return h;
}

} // namespace

editor_hooks_state& editor_hooks() {
    static editor_hooks_state h = stand_ins();
    return h;
}

void reset_editor_hooks() {
    editor_hooks() = stand_ins();
}

void plain_field_prepare(const layout_def& layout, const char* text) {
    simple_line_prepare(layout, "");
    if (!text) return;
    // The simple input keeps only what its first row shows; a longer text of a multi-line
    // field is kept whole so that storing it back loses nothing.
    auto& s = simple_line();
    size_t n = std::min<size_t>({std::strlen(text), layout.total, edit_line_size - 1});
    std::memcpy(s.line, text, n);
    s.line[n] = 0;
    editor_hooks().draw_text_field(layout, s.line);
}

line_editing plain_field_editing() {
    auto& s = simple_line();
    return line_editing{s.line, &s.cursor, plain_field_prepare, simple_line_edit};
}
