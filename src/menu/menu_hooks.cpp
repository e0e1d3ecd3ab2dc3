// The main menu's seams and their defaults, and the save-on-exit flag the menu sets.
#include "menu/menu_hooks.h"

#include "common/keys.h"
#include "form/report_saving.h"

namespace {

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

} // namespace

menu_hooks default_menu_hooks() {
    return menu_hooks{refuse_exit, refuse, refuse, save_report_files_now, beep_only};
}

menu_state& menu() {
    static menu_state s;
    return s;
}

void reset_menu() {
    menu() = menu_state{};
}

void set_save_on_exit(bool on) {
    auto& m = menu();
    (m.save_on_exit ? *m.save_on_exit : m.own_save_on_exit) = on;
}

bool save_on_exit() {
    auto& m = menu();
    return m.save_on_exit ? *m.save_on_exit : m.own_save_on_exit;
}
