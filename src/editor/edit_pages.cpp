// edit_pages: the screens in table order from a page letter, saved automatically every few
// arrivals, drawn, edited and left by a key that moves to another screen or ends the
// stretch; browsing with F10 pushed after Esc, PgUp and PgDn.
#include "editor/edit_pages.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "editor/edit_loop.h"
#include "editor/edit_screen.h"
#include "editor/editor_hooks.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "editor/screen_prep.h"
#include "form/lookups.h"
#include "form/shared_run.h"
#include "form/values.h"

#include <cstdio>

namespace {

constexpr int form_screens = 6; // A-1 to D-1: the form proper

char letter_of(int s) {
    return screen_table()[s].letter;
}

bool letter_allowed(char c, int addendum_pages) {
    return is_form_letter(c) || (addendum_pages && is_extra_letter(c));
}

bool ends_stretch(int key) {
    return key == key_f1 || key == key_shift_f1 || key == key_f3 || key == key_f4;
}

// Esc, PgUp and PgDn: the screen is only shown and its question comes at once.
void browse(int s) {
    const editor_state& e = editor();
    char id[32]; // "B-1-1"; room for any number
    std::snprintf(id, sizeof id, "%c-%d-%c", letter_of(s), e.screen_number + 1, '1');
    put_text(0, 0, "        ", colour_label);
    put_text(0, 0, id, colour_label);
    push_key(key_f10);
}

bool page_letter_key(int key) {
    return is_form_letter(key) || key == editor().page_letter;
}

} // namespace

void automatic_save() {
    int& countdown = shared_run().autosave_countdown;
    if (countdown != 0) {
        --countdown;
        return;
    }
    const uint8_t* settings = launcher_settings();
    int interval = settings ? settings[ls::autosave_interval] : 0;
    if (interval == 0) return;
    countdown = interval - 1;
    save_report_and_addendum();
}

int edit_pages(int start, int addendum_pages, int from_menu) {
    editor_state& e = editor();
    shared_run_state& run = shared_run();
    int s = start > 0 && start < 128 ? screen_index(static_cast<char>(start), 1) : -1;
    if (s < 0) s = 0; // not a page letter: the first screen
    s += run.remembered_screen;
    if (run.resume) {
        e.screen_number = run.remembered_screen;
        run.remembered_screen = 0;
        run.resume = false;
    } else {
        e.screen_number = 0;
    }
    int key = 0;

    while (s >= 0 && s < screen_count && letter_allowed(letter_of(s), addendum_pages) &&
           !ends_stretch(key)) {
        e.page_letter = letter_of(s);
        const char letter = e.page_letter;
        automatic_save();
        draw_screen(s);
        if (key == key_none) run.remembered_field = e.stop_count;
        if (key == key_esc || key == key_pgdn || key == key_pgup) browse(s);
        screen_def& screen = screen_table()[s];
        key = edit_screen(screen.fields, screen.layouts, from_menu);

        if (key == key_alt_z) {
            clear_values(s);
            continue;
        }
        const int before = s;
        if (key == key_none || key == key_pgup) {
            if (s > 0) {
                --s;
                e.screen_number = screen_number(s) - 1;
            }
        } else {
            if (key == key_f1 || key == key_shift_f1 || key == key_f3) {
                // stays: the loop ends
            } else if (page_letter_key(key)) {
                s = screen_index(static_cast<char>(key), 1);
            } else if (key == key_pgdn) {
                if (s < form_screens || addendum_pages) ++s;
            } else {
                ++s;
            }
            if (s > 0 && s < screen_count && letter_of(s) == letter_of(s - 1)) {
                if (s != before) ++e.screen_number;
            } else if (s < form_screens + 1 || addendum_pages) {
                e.screen_number = 0;
            }
        }
        if (addendum_pages && (s >= screen_count || letter_of(s) != letter)) s = screen_count;
    }

    if (s < form_screens || from_menu || key == key_f3) return key;
    if (s < screen_count) e.page_letter = letter_of(s);
    return key_f1;
}
