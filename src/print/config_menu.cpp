// The configuration menu's key loop.
#include "print/config_menu.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/text.h"
#include "print/menu_lines.h"
#include "print/menu_screens.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/stop_question.h"

#include <cctype>

namespace {

// A key loop draws the menu afresh before each key and changes the settings in the shared print
// state directly, so a change shows on the next pass. For the order, queue and stage a capital
// flag may be changed and a small letter is locked; their new values are capitals too, which keeps
// them open. A locked or unknown key ends in the beep.
bool unlocked(char flag) {
    return std::isupper(static_cast<unsigned char>(flag)) != 0;
}

void clear_choices() {
    clear_area(colour_background, 11, 1, 22, 78);
}

void change_copies() {
    clear_choices();
    put_text(11, 3, "CHANGE COPIES NUMBER", colour_background);
    put_text(13, 3, "_ Enter new copies number 1 to 9", colour_background);
    set_cursor(13, 3);
    for (;;) {
        uint16_t k = get_key();
        if (k == key_esc) return;
        if (k >= '1' && k <= '9') {
            // The character is stored, not the number: 3 copies are kept as '3', which is 51.
            st.copies_default = static_cast<int16_t>(k);
            return;
        }
        beep();
    }
}

void change_printer() {
    clear_choices();
    put_text(11, 3, "CHANGE CURRENT PRINTER SELECTED", colour_background);
    const printer_config_state& c = printer_config();
    for (;;) {
        put_text(13, 3, "_ Enter number of printer to select.", colour_background);
        set_cursor(13, 3);
        uint16_t k = get_key();
        if (k == key_esc) return;
        // The upper bound is exclusive: with 3 printers '1' to '3' are taken, and with none only
        // Esc leaves the loop.
        if (k >= '1' && k < '1' + c.printer_count) {
            st.cur_printer = static_cast<int16_t>(k - '0');
            // cur_printer counts from 1 and pconfig from 0, hence the 1 taken off.
            loadpt(c.pconfig[st.cur_printer - 1].table);
            st.config_f = 'F';
            return;
        }
        beep();
    }
}

} // namespace

uint16_t config_menu(uint16_t first_key) {
    uint16_t pending = first_key;
    for (;;) {
        show_config_menu();
        // The key handed in is used once; after that, 0 makes each pass wait for a new one.
        uint16_t k = to_upper(pending ? pending : get_key());
        pending = 0;
        if (k == key_esc) return key_esc;
        // The copies are locked by the letter L in either case, not by a small letter as the other
        // flags are.
        if (k == 'C' && std::toupper(static_cast<unsigned char>(st.copies_f)) != 'L') {
            change_copies();
        } else if (k == 'O' && unlocked(st.order_f)) {
            st.order_f = st.order_f == 'N' ? 'I' : st.order_f == 'I' ? 'A' : 'N';
        } else if (k == 'P') {
            change_printer();
        } else if (k == 'Q' && unlocked(st.queue_f)) {
            st.queue_f = st.queue_f == 'N' ? 'F' : 'N';
        } else if (k == 'S' && unlocked(st.stage_f)) {
            st.stage_f = st.stage_f == 'F' ? 'D' : 'F';
        } else if (k == key_f3) {
            // When the stop is declined, the loop simply goes on and draws the menu again.
            if (ask_stop()) return key_f3;
        } else {
            beep();
        }
    }
}
