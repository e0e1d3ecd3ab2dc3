// The data-entry program's wiring: every seam through which a module reaches work that lies
// in a module it does not call itself (the text field editor, the addendum writer, the document
// store, the main menu, the report and its addendum file, the help viewer) is filled here,
// once, at start-up.
#include "programs/kvt_wiring.h"
#include "addendum/addendum_editor.h"
#include "addendum/addendum_hooks.h"
#include "addendum/block_commands.h"
#include "addendum/section_entry.h"
#include "common/common_hooks.h"
#include "common/help_viewer.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/shell_interface.h"
#include "documents/addendum_documents.h"
#include "documents/apply_document.h"
#include "documents/doc_command.h"
#include "documents/doc_status.h"
#include "documents/document_store.h"
#include "documents/documents_hooks.h"
#include "editor/draw_layout.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/extracted_values.h"
#include "editor/field_actions.h"
#include "editor/questions.h"
#include "extract/extract_hooks.h"
#include "extract/extract_page.h"
#include "extract/extract_section.h"
#include "form/addendum_file.h"
#include "form/form_hooks.h"
#include "form/line_pool.h"
#include "form/lookups.h"
#include "form/report_saving.h"
#include "menu/draw_menu.h"
#include "menu/menu_hooks.h"
#include "menu/sections_menu.h"
#include "text/edit_text.h"
#include "text/text_flow.h"
#include "text/text_hooks.h"
#include "text/text_prompt.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void save_on_memory_failure(memory_failure) {
    save_report_files();
}

int save_files() {
    return save_report_files();
}

void editor_position(report_position& out) {
    out.letter = editor().page_letter;
    out.screen = editor().screen_number;
    out.field = editor().field;
}

void show_form_help(int screen) {
    if (const char* name = companion_path(companion::help, "")) {
        char copy[80];
        std::snprintf(copy, sizeof copy, "%s", name);
        show_help(copy, screen);
    }
}

// A form field about to be edited: the text field editor learns which field it is (its id
// names the field's addendum section) and the addendum entry its layout, before the field is
// shown through it.
void prepare_form_field(const layout_def& layout, const char* text) {
    set_text_field(edit_loop().field_id, edit_loop().help_screen);
    set_document_field(edit_loop().field_id);
    section_entry().field_layout = layout;
    text_field_show(layout, text);
}

// The text that the addendum entry leaves for the field being edited, into its value (cut to
// its width).
void store_current_field(const char* text) {
    const auto& s = edit_loop();
    const int i = editor().field;
    if (!s.fields || i < 0 || at_end(s.fields, i)) return;
    field_def& f = s.fields[i];
    if (!f.value || f.width <= 0) return;
    std::snprintf(f.value, static_cast<size_t>(f.width) + 1, "%s", text);
}

// The sections menu's choice becomes the form editor's current field (sections "1" and
// "2", which name no field: the first screen's first field).
void select_section_field(const char* id) {
    int screen = 0, number = 1;
    if (!find_field(id, &screen, &number)) {
        screen = 0;
        number = 1;
    }
    editor_state& e = editor();
    e.page_letter = screen_table()[screen].letter;
    e.screen_number = screen_number(screen) - 1;
    e.field = number - 1;
}

bool in_addendum_mode() {
    return text_editor().addendum;
}

// Whether field `id` names an addendum section: -1 no, 0 an empty one, 1 one holding text
// (its first text line has text or a next line).
int section_state(const char* id) {
    int s = find_section(id);
    if (s < 0) return -1;
    return section_holds_text(s) ? 1 : 0;
}

// ---- the document store ----

// The text field editor's answer to a key of a document command.
document_result document_key_in_field(uint16_t& key) {
    switch (document_key(key)) {
    case doc_key_result::done: return document_result::done;
    case doc_key_result::hand_back: return document_result::hand_back;
    case doc_key_result::handle_normally: break;
    }
    return document_result::handle_normally;
}

void set_document_command(bool on) {
    text_editor().doc_command = on ? 1 : 0;
}

void redraw_document_field(field_def* fields, int k) {
    layout_def& l = field_layout(fields[k], edit_loop().layouts);
    draw_layout_blank(l);
    editor_hooks().draw_text_field(l, fields[k].value);
}

// The field actions of field k, as after a key on it, with `old_text` as its undo copy.
void document_field_replaced(field_def* fields, int k, const char* old_text) {
    editor_state& e = editor();
    if (fields != edit_loop().fields) return;
    const int was = e.field;
    char undo[undo_text_max + 1];
    std::memcpy(undo, e.undo_text, sizeof undo);
    e.field = k;
    std::snprintf(e.undo_text, sizeof e.undo_text, "%s", old_text);
    leave_actions(k, key_enter);
    e.field = was;
    std::memcpy(e.undo_text, undo, sizeof undo);
}

void set_document_scrap_mark(int which) {
    auto& t = text_editor();
    if (which < 0 || which > 1) return;
    t.scrap_mark[which] = t.cursor;
    redisplay_field_text(t.cursor);
}

void clear_document_scrap_marks() {
    auto& t = text_editor();
    const int from = std::max(0, std::min(t.scrap_mark[0], t.scrap_mark[1]));
    t.scrap_mark[0] = t.scrap_mark[1] = -1;
    redisplay_field_text(from);
}

int apply_field_document(field_def* fields, int i) {
    apply_result r = apply_document(fields, i, text_editor().cursor, insert_mode());
    editor().text_start = r.text_start;
    return r.field;
}

// F6 and Shift-F6 in the addendum editor: the text goes in at its cursor, and the window
// shows the line the cursor ends on.
void insert_section_documents(bool scraps) {
    auto& e = addendum_editor();
    addendum_cursor at{e.section, e.line, e.col, e.row};
    const int moved = insert_documents(scraps, at);
    if (moved < 0) return;
    e.line = at.line;
    e.col = at.col;
    e.row = std::min(last_text_row, e.row + moved);
    redraw_window();
}

// ---- extraction from another report ----

// Alt-X on a form page: the page's values taken from another report, then the editor back at
// its place with the page drawn again.
void extract_into_page() {
    const editor_place kept = keep_editor_place();
    const int shown = screen_index(kept.page_letter, kept.screen_number + 1);
    back_to_place(kept, extract_page(kept.page_letter, shown));
}

// Alt-X in the addendum editor: the section taken from another report, the window drawn
// again from the line the cursor goes to.
void extract_into_section() {
    auto& e = addendum_editor();
    section_cursor at{e.section, e.line, e.col};
    const int16_t was = e.line;
    set_addendum_mode(false);
    const bool changed = extract_section(at);
    set_addendum_mode(true);
    if (!changed) return;
    e.line = at.line;
    e.col = at.col;
    if (e.line != was) e.row = row_for_line(e.line);
    redraw_window();
}

void wire_extraction() {
    extract_hooks().prompt = text_window_prompt;
    extract_hooks().take_value = take_value_as_entered;
    editor_hooks().extract = extract_into_page;
    addendum_hooks().extract_section = extract_into_section;
}

void wire_documents() {
    auto& h = documents_hooks();
    auto& t = text_editor();
    h.line = t.line;
    h.cursor = &t.cursor;
    h.redisplay = redisplay_field_text;
    h.command_active = set_document_command;
    h.prompt = text_window_prompt;
    h.redraw_field = redraw_document_field;
    h.field_replaced = document_field_replaced;
    h.set_scrap_mark = set_document_scrap_mark;
    h.clear_scrap_marks = clear_document_scrap_marks;
    text_hooks().document_key = document_key_in_field;
    editor_hooks().apply_document = apply_field_document;
    editor_hooks().release_claims = release_doc_claims;
    addendum_hooks().insert_documents = insert_section_documents;
    // A claim left behind would keep every other station out of the file.
    add_exit_release(release_doc_claims);
}

} // namespace

void wire_kvt() {
    common_hooks().memory_failure_save = save_on_memory_failure;
    common_hooks().show_help = show_form_help;
    form_hooks().editor_position = editor_position;

    // The text field editor: Alt-A in a TEXT field, and typing past the end of a full one,
    // open the field's addendum section.
    text_hooks().open_addendum = open_field_addendum;

    // The form editor: the text field editor on its one line buffer (form fields in field
    // mode, the calculator's input line in prompt mode), the addendum status of fields, the
    // draw menu and the save.
    auto& e = editor_hooks();
    auto& line = text_editor();
    e.text = line_editing{line.line, &line.cursor, prepare_form_field, text_field_edit};
    e.calculator = line_editing{line.line, &line.cursor, text_field_show, text_prompt_edit};
    e.draw_text_field = text_field_show;
    e.section_state = section_state;
    e.draw_menu = draw_menu;
    e.save_files = save_files;
    e.addendum_mode = in_addendum_mode;

    // The addendum writer: ZAP of a section, the F2 save, and the text taken back into the
    // field.
    auto& a = addendum_hooks();
    a.zap_question = zap_question;
    a.block_command = block_command;
    a.save_files = save_files;
    a.store_field = store_current_field;

    // The main menu: the editor's questions, the save, the sections menu and its choice of
    // field.
    auto& m = menu_hooks();
    m.exit_warning = exit_warning;
    m.scan_question = scan_question;
    m.review_question = review_question;
    m.save_files = save_files;
    m.sections_menu = sections_menu;
    m.select_field = select_section_field;

    // The document store: the F6 commands in fields and in the addendum, the claims given up
    // on leaving a field. Extraction from another report (Alt-X).
    wire_documents();
    wire_extraction();
}
