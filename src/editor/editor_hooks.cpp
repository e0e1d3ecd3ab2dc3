// The field editor's seams: the one instance, the run's values through the link, and the
// plain text editing that stands in for the text field editor.
#include "editor/editor_hooks.h"

#include "editor/editor_state.h"

#include <algorithm>
#include <cstring>

editor_hooks_state& editor_hooks() {
    static editor_hooks_state h;
    return h;
}

void reset_editor_hooks() {
    editor_hooks() = editor_hooks_state{};
}

namespace {

template <typename T> T& linked(T* p, T& own) {
    return p ? *p : own;
}

} // namespace

int& autosave_countdown() {
    auto& h = editor_hooks();
    return linked(h.run.autosave_countdown, h.own.autosave_countdown);
}
bool& resume_flag() {
    auto& h = editor_hooks();
    return linked(h.run.resume, h.own.resume);
}
bool& save_on_exit_flag() {
    auto& h = editor_hooks();
    return linked(h.run.save_on_exit, h.own.save_on_exit);
}
int& remembered_screen() {
    auto& h = editor_hooks();
    return linked(h.run.remembered_screen, h.own.remembered_screen);
}
int& remembered_field() {
    auto& h = editor_hooks();
    return linked(h.run.remembered_field, h.own.remembered_field);
}
int& remembered_sub() {
    auto& h = editor_hooks();
    return linked(h.run.remembered_sub, h.own.remembered_sub);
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
    editor().draw_text_field(layout, s.line);
}

line_editing plain_field_editing() {
    auto& s = simple_line();
    return line_editing{s.line, &s.cursor, plain_field_prepare, simple_line_edit};
}
