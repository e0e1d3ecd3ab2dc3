// The data-entry program's wiring: the seams through which the editor, its questions and
// the main menu reach the pieces they may not include (report and addendum files, the run's
// flags, the help viewer).
#include "programs/kvt_wiring.h"
#include "addendum/addendum_editor.h"
#include "addendum/section_entry.h"
#include "common/help_viewer.h"
#include "common/paths.h"
#include "editor/calculator.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/questions.h"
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
#include "text/text_state.h"

#include <cstdio>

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
    addendum_editor().hooks.save_files = menu().hooks.save_files;
}
