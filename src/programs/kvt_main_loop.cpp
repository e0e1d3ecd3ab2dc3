// The data-entry program's main loop: the form editor and the main menu take turns until
// one of them answers a key that ends the run (F3, Esc, Alt-P, Alt-I, Alt-R).
#include "common/keys.h"
#include "common/memory.h"
#include "editor/edit_pages.h"
#include "editor/editor_state.h"
#include "form/form_tables.h"
#include "form/shared_run.h"
#include "menu/main_menu.h"
#include "programs/kvt_run.h"

namespace {

bool in_exit_set(int key) {
    return key == key_f3 || key == key_esc || key == key_alt_p || key == key_alt_i ||
           key == key_alt_r;
}

// The exit set without Esc, plus F4.
bool in_menu_return_set(int key) {
    return key == key_f3 || key == key_alt_p || key == key_alt_i || key == key_alt_r ||
           key == key_f4;
}

// A page letter of the form or of its extra pages, as the main menu answers them.
bool is_section_code(int key) {
    return is_form_letter(key) || is_extra_letter(key);
}

} // namespace

uint16_t kvt_main_loop() {
    auto& r = the_run();
    auto& run = shared_run();
    int key = 0;
    int start = r.start;
    int restore_field = 0, restore_screen = 0;
    bool continue_pages = false;
    while (!in_exit_set(key) && !in_exit_set(start)) {
        set_editing_flag(true);
        key = r.menu_first ? key_shift_f1 : edit_pages(start, 0, 0);
        run.remembered_screen = 0;
        if (key == key_f1 || key == key_shift_f1) {
            if (last_form_letter < editor().page_letter) {
                r.menu_first = true;
            } else {
                continue_pages = key == key_shift_f1;
                start = editor().page_letter;
                restore_field = editor().field;
                restore_screen = editor().screen_number;
            }
            for (;;) {
                key = main_menu();
                if (r.menu_first && is_form_letter(key)) {
                    r.menu_first = false;
                    start = key;
                    restore_field = 0;
                    restore_screen = 0;
                    key = key_f4;
                }
                if (!is_section_code(key) && !in_menu_return_set(key)) continue;
                if (is_section_code(key)) {
                    editor().field = -1;
                    run.remembered_field = 0;
                    run.remembered_screen = 0;
                    key = edit_pages(key, continue_pages || is_extra_letter(key), 1);
                }
                if (in_menu_return_set(key)) break;
            }
            run.remembered_sub = -1;
            run.remembered_field = restore_field;
            run.remembered_screen = restore_screen;
        }
        if (key == key_f4) run.resume = true;
    }
    set_editing_flag(false);
    return static_cast<uint16_t>(in_exit_set(key) ? key : start);
}
