// The main menu's seams and their defaults.
#include "menu/menu_hooks.h"

#include "common/keys.h"
#include "form/report_saving.h"

namespace {

// Separate from refuse because the exit_warning pointer returns uint16_t, not int.
uint16_t refuse_exit() {
    beep();
    return 0;
}

int refuse() {
    beep();
    return 0;
}

void beep_only() {
    beep();
}

int save_report_files_now() {
    return save_report_files();
}

void select_nothing(const char*) {}

// The order must follow the struct's fields. The scan and review entries share one type, so the
// compiler would not notice them swapped.
constexpr menu_hooks_state defaults{refuse_exit,           refuse,    refuse,
                                    save_report_files_now, beep_only, select_nothing};

} // namespace

menu_hooks_state& menu_hooks() {
    static menu_hooks_state h = defaults;
    return h;
}

void reset_menu_hooks() {
    menu_hooks() = defaults;
}
