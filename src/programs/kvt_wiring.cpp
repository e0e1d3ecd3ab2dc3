// The data-entry program's wiring: every seam through which a module reaches work that lies
// in a module it does not call itself (the text field editor, the addendum writer, the main
// menu, the report and its addendum file, the help viewer) is filled here, once, at start-up.
#include "programs/kvt_wiring.h"
#include "addendum/addendum_hooks.h"
#include "addendum/section_entry.h"
#include "common/common_hooks.h"
#include "common/help_viewer.h"
#include "common/paths.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/questions.h"
#include "form/addendum_file.h"
#include "form/form_hooks.h"
#include "form/line_pool.h"
#include "form/lookups.h"
#include "form/report_saving.h"
#include "menu/draw_menu.h"
#include "menu/menu_hooks.h"
#include "menu/sections_menu.h"
#include "text/edit_text.h"
#include "text/text_hooks.h"
#include "text/text_state.h"

#include <cstdio>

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
    int16_t first = first_text_line(s, false);
    const line_record* line = first >= 0 ? pool_line(first) : nullptr;
    return line && (line->text[0] != 0 || line->next != -1) ? 1 : 0;
}

} // namespace

void wire_kvt() {
    common_hooks().memory_failure_save = save_on_memory_failure;
    form_hooks().editor_position = editor_position;

    // The text field editor: Alt-A in a TEXT field, and typing past the end of a full one,
    // open the field's addendum section; Alt-H (in the form editor too) the form's help.
    auto& t = text_hooks();
    t.open_addendum = open_field_addendum;
    t.show_help = show_form_help;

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
}
