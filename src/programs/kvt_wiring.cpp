// The data-entry program's wiring: the seams through which the editor, its questions and
// the main menu reach the pieces they may not include (report and addendum files, the run's
// flags, the help viewer).
#include "programs/kvt_wiring.h"
#include "addendum/addendum_file.h"
#include "addendum/draw_menu.h"
#include "addendum/main_menu.h"
#include "addendum/menu_hooks.h"
#include "common/help_viewer.h"
#include "common/paths.h"
#include "editor/editor_hooks.h"
#include "editor/questions.h"
#include "form/report_file.h"
#include "programs/kvt_run.h"

#include <cstdio>

void wire_questions_and_menu() {
    auto& r = the_run();
    questions().report_name = r.report_name;
    questions().save_report = save_report;
    questions().save_addendum = save_addendum;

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

} // namespace

void wire_editor() {
    auto& r = the_run();
    auto& h = editor_hooks();
    h.run = run_link{&r.autosave_countdown, &r.resume,           &r.save_on_exit,
                     &r.remembered_screen,  &r.remembered_field, &r.remembered_sub};
    h.show_help = show_form_help;
    h.draw_menu = draw_menu;
}
