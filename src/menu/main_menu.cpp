// The main menu: its screen and what each key does there.
#include "menu/main_menu.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/help_viewer.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/release_version.h"
#include "common/screen.h"
#include "common/text.h"
#include "form/shared_run.h"
#include "menu/draw_menu.h"
#include "menu/form_information.h"
#include "menu/menu_hooks.h"

#include <cstring>

namespace {

struct menu_text {
    int row, col;
    const char* text;
    int colour;
};

constexpr menu_text menu_texts[] = {
    {0, 31, "REINSPECTION FORM", colour_title},
    {1, 26, "Please Make a Selection < >", colour_highlight},
    {2, 27, "F3 to Exit", colour_plain},
    {2, 40, "<ALT-H> Help", colour_plain},
    {6, 24, "A. Subject", colour_plain},
    {8, 24, "B. Per Plans & Specifications", colour_plain},
    {10, 24, "C. Valuation Section", colour_plain},
    {12, 24, "D. Certification", colour_plain},
    {18, 16, "E. Invoice", colour_plain},
    {18, 40, "F. Letter of Transmittal", colour_plain},
    {19, 16, "G. Extra Photo Pages", colour_plain},
    {19, 40, "H. Custom", colour_plain},
    {23, 11, "<Alt> P - PRINT", colour_plain},
    {23, 33, "<Alt> D - DRAW", colour_plain},
    {23, 51, "<Alt> A - ADDENDUM", colour_plain},
};

// The rectangles run top, left, bottom, right: the first covers rows 4 to 14 and columns 22 to 58.
// The dividers below it sit on rows 7, 9 and 11, between items A to D on rows 6, 8, 10 and 12, so
// an item and its divider must move together.
constexpr window_rect menu_frames[] = {{4, 22, 14, 58}, {16, 14, 21, 65}};
constexpr divider menu_dividers[] = {{7, 22, 1, 36}, {9, 22, 1, 36}, {11, 22, 1, 36}};

// The texts, the release version right-aligned to column 65 on row 21, and the cursor.
void draw_menu_texts() {
    for (const auto& t : menu_texts) put_text(t.row, t.col, t.text, t.colour);
    const char* version = release_version();
    // The last character lands in column 64: a version of 4 characters starts at 61, which leaves
    // the frame's corner at 65 intact.
    put_text(21, 65 - static_cast<int>(std::strlen(version)), version, colour_frame);
    set_cursor_shape(0, 7);
    // The prompt starts in column 26 and the blank between its angle brackets is character 25
    // counted from 0, hence 26 + 25 = 51.
    set_cursor(1, 51);
}

} // namespace

// The texts come last because the release version is written over the bottom edge of the second
// frame.
void draw_main_menu() {
    clear_screen(colour_background);
    for (const auto& f : menu_frames) draw_frame(f);
    for (const auto& d : menu_dividers) draw_divider(d);
    draw_menu_texts();
}

// The status row is blanked even when the user gave up. The menu loop ignores the answer and stays
// in the menu either way.
int save_from_menu() {
    int given_up = menu_hooks().save_files();
    put_text(24, 0, "                      ", colour_background);
    return given_up;
}

int main_menu() {
    draw_main_menu();
    for (;;) {
        uint16_t k = get_key();
        // The capital form serves only the page letters, so "c" is answered as "C"; the switch
        // below compares the key as it was read.
        uint16_t up = to_upper(k);
        if (up >= 'A' && up <= 'H') return up;
        switch (k) {
        case key_f3:
        case key_f4: return k;
        case key_esc:
            // A confirmed Esc is answered as F3, so the caller can tell the two apart only by
            // save_on_exit, which is cleared on this path alone.
            if (menu_hooks().exit_warning()) {
                shared_run().save_on_exit = false;
                return key_f3;
            }
            shared_run().save_on_exit = true;
            break;
        case key_alt_p: shared_run().save_on_exit = true; return k;
        case key_alt_r:
        case key_alt_i:
            // The condition picks one of two function pointers and then calls it, so just the
            // pressed key's question is asked. A "no" leaves save_on_exit as it was and stays in
            // the menu.
            if ((k == key_alt_r ? menu_hooks().review_question : menu_hooks().scan_question)()) {
                shared_run().save_on_exit = true;
                return k;
            }
            break;
        case key_alt_a:
            menu_hooks().sections_menu();
            draw_main_menu();
            break;
        case key_alt_d:
            draw_menu();
            shared_run().save_on_exit = true;
            break;
        case key_alt_t:
            form_information();
            draw_main_menu();
            break;
        case key_alt_h: {
            char name[path_buffer_size];
            if (companion_name(companion::help, "", name, sizeof name))
                show_help(name, menu_help_screen);
            break;
        }
        case key_f2:
            save_from_menu();
            // The frames are still standing, so the texts are enough; this also puts the cursor
            // back at the prompt.
            draw_menu_texts();
            break;
        default: break;
        }
    }
}
