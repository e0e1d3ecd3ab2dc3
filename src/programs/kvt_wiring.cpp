// The data-entry program's wiring: the seams through which the editor, its questions and
// the main menu reach the pieces they may not include (report and addendum files, the run's
// flags, the help viewer).
#include "addendum/addendum_file.h"
#include "addendum/main_menu.h"
#include "addendum/menu_hooks.h"
#include "common/help_viewer.h"
#include "editor/questions.h"
#include "form/report_file.h"
#include "programs/kvt_run.h"
#include "programs/kvt_wiring.h"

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
