// The data-entry program's wiring: the seams through which the editor, its questions and
// the main menu reach the pieces they may not include (report and addendum files, the run's
// flags, the help viewer, the document store).
#include "programs/kvt_wiring.h"
#include "addendum/addendum_editor.h"
#include "addendum/block_commands.h"
#include "addendum/section_entry.h"
#include "common/help_viewer.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/shell_interface.h"
#include "documents/addendum_documents.h"
#include "documents/apply_document.h"
#include "documents/doc_command.h"
#include "documents/doc_status.h"
#include "documents/document_store.h"
#include "editor/calculator.h"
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
#include "form/line_pool.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "menu/draw_menu.h"
#include "menu/main_menu.h"
#include "menu/menu_hooks.h"
#include "menu/sections_menu.h"
#include "programs/kvt_run.h"
#include "text/edit_text.h"
#include "text/edit_text_hooks.h"
#include "text/text_flow.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void wire_questions_and_menu() {
    auto& r = the_run();
    questions().report_name = r.report_name;
    questions().save_files = menu().hooks.save_files;

    menu().hooks.exit_warning = exit_warning;
    menu().hooks.scan_question = scan_question;
    menu().hooks.review_question = review_question;
    menu().save_on_exit = &r.save_on_exit;
}

namespace {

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
    e.screen_index = screen;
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
    int16_t first = first_text_line(s, false);
    const line_record* line = first >= 0 ? pool_line(first) : nullptr;
    return line && (line->text[0] != 0 || line->next != -1) ? 1 : 0;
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

void redisplay_field_text(int from) {
    complete_display();
    redisplay_from(std::min(from, text_editor().placed), redisplay_kind::complete);
}

void set_document_command(bool on) {
    text_editor().doc_command = on ? 1 : 0;
}

// A prompt of the list windows on the text field editor in prompt mode. The field being
// edited under the window keeps its editing state.
void document_prompt(int row, int col, int width, char* text, size_t cap) {
    const text_editor_state kept = text_editor();
    const uint16_t w = static_cast<uint16_t>(width);
    const layout_def area{w,
                          static_cast<uint8_t>(row),
                          static_cast<uint8_t>(col),
                          w,
                          w,
                          0,
                          static_cast<uint8_t>(col),
                          w,
                          w};
    text_field_show(area, text);
    uint16_t key = 0;
    do {
        EDIT_TEXT(text_editor().cursor, 1);
        key = get_key();
    } while (key != key_enter && key != key_esc);
    std::snprintf(text, cap, "%.*s", key == key_esc ? 0 : width, text_editor().line);
    text_editor() = kept;
}

void redraw_document_field(field_def* fields, int k) {
    layout_def& l = field_layout(fields[k], edit_loop().layouts);
    draw_layout_blank(l);
    editor().draw_text_field(l, fields[k].value);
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
    extract_hooks().prompt = document_prompt;
    extract_hooks().take_value = take_value_as_entered;
    editor_hooks().extract = extract_into_page;
    addendum_editor().hooks.extract_section = extract_into_section;
}

void wire_documents() {
    auto& h = document_store().hooks;
    auto& t = text_editor();
    h.line = t.line;
    h.cursor = &t.cursor;
    h.redisplay = redisplay_field_text;
    h.command_active = set_document_command;
    h.prompt = document_prompt;
    h.redraw_field = redraw_document_field;
    h.field_replaced = document_field_replaced;
    h.set_scrap_mark = set_document_scrap_mark;
    h.clear_scrap_marks = clear_document_scrap_marks;
    h.show_help = show_form_help;
    set_document_key_handler(document_key_in_field);
    editor_hooks().apply_document = apply_field_document;
    editor_hooks().release_claims = release_doc_claims;
    addendum_editor().hooks.insert_documents = insert_section_documents;
    // A claim left behind would keep every other station out of the file.
    add_exit_release(release_doc_claims);
}

} // namespace

void wire_editor() {
    auto& r = the_run();
    auto& h = editor_hooks();
    h.run = run_link{&r.autosave_countdown, &r.resume,           &r.save_on_exit,
                     &r.remembered_screen,  &r.remembered_field, &r.remembered_sub};
    h.show_help = show_form_help;
    h.draw_menu = draw_menu;
    h.section_state = section_state;

    // The text field editor, on its one line buffer: form fields in field mode, the
    // calculator's input line in prompt mode.
    auto& t = text_editor();
    h.text = line_editing{t.line, &t.cursor, prepare_form_field, text_field_edit};
    set_calculator_editing(line_editing{t.line, &t.cursor, text_field_show, text_prompt_edit});
    editor().draw_text_field = text_field_show;
    set_show_help_handler(show_form_help);

    // The addendum editor. Alt-A in a TEXT field, and typing past the end of a full one, open
    // the field's section from inside the text field editor (its dispatch point); the form
    // editor's own seam for a handed-back Alt-A stays unused.
    set_open_addendum_handler(open_field_addendum);
    section_entry().store_field = store_current_field;
    sections_menu_data().select_field = select_section_field;
    menu().hooks.sections_menu = sections_menu;
    questions().addendum_mode = in_addendum_mode;
    addendum_editor().hooks.zap_question = zap_question;
    addendum_editor().hooks.block_command = block_command;
    addendum_editor().hooks.save_files = menu().hooks.save_files;
    wire_documents();
    wire_extraction();
}
