// The main menu's seams and their defaults, F2's save, and the save-on-exit flag the menu
// sets.
#include "menu/menu_hooks.h"

#include "common/keys.h"
#include "common/paths.h"
#include "form/addendum_file.h"
#include "form/report_file.h"

#include <cstring>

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

} // namespace

void save_report_files() {
    const char* name = report().name;
    char path[path_buffer_size] = {};
    if (const char* built = build_location_path(report_location(name), name))
        std::strcpy(path, built);
    save_report(path);
    save_addendum();
}

menu_hooks default_menu_hooks() {
    return menu_hooks{refuse_exit, refuse, refuse, save_report_files, beep_only};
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
