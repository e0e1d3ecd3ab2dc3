// end_of_screen: the exit warning and ZAP answers, and the end-of-screen question with its
// answers: the last or first field, a field in proportion to a digit, the next screen, a
// page letter, the main menu, browsing on, help and saving.
#include "editor/end_of_screen.h"

#include "common/colours.h"
#include "common/common_hooks.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/text.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "editor/questions.h"
#include "form/shared_run.h"

namespace {

constexpr int question_help_screen = 7;

} // namespace

int end_of_screen(int& key) {
    editor_state& e = editor();
    if (key == key_f3 && !shared_run().save_on_exit) {
        if (exit_warning()) return -1;
        shared_run().save_on_exit = true;
        return e.field;
    }
    if (key == key_alt_z) return zap_question() ? -1 : e.field;

    const char* question = key == key_f3 ? "Are you sure <Y/N>? Y" : "Are these OK <Y/N>? Y";
    int answer = -1;
    for (bool asking = true; asking;) {
        put_text(24, 0, question, colour_highlight);
        set_cursor(24, 20);
        int k = get_key();
        if (k == key_enter) k = 'Y';
        k = to_upper(static_cast<uint16_t>(k));
        asking = false;
        switch (k) {
        case key_ctrl_e:
        case key_f5:
        case key_up: answer = e.stop_count - 1; break;
        case key_ctrl_x:
        case 'N':
        case key_f9:
        case key_down: answer = 0; break;
        case 'Y': answer = -1; break;
        case key_f3:
        case key_pgup:
        case key_pgdn:
        case key_f1:
        case key_shift_f1:
            key = k;
            answer = -1;
            break;
        case key_f10:
            key = key_esc; // the next screen is browsed
            answer = -1;
            break;
        case key_alt_h:
            common_hooks().show_help(question_help_screen);
            asking = true;
            break;
        case key_f2:
            save_report_and_addendum();
            asking = true;
            break;
        default:
            if (k >= '0' && k <= '9') {
                answer = (k - '0') * e.stop_count / 10;
            } else if (is_form_letter(k) || k == e.page_letter) {
                key = k;
                answer = -1;
            } else {
                asking = true;
            }
            break;
        }
    }
    blank_cells(24, 0, 22);
    return answer;
}
