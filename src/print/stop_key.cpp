// Polling the keyboard for the stop key between commands, copy blocks and page rows.
#include "print/stop_key.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "platform/keyboard.h"
#include "print/docommand.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/stop_question.h"

int stop_key() {
    if (st.stop_f) return 1;
    // Only typed keys count; keys the program pushed back are meant for the menus.
    while (plat::bios_key_waiting()) {
        uint16_t k = plat::bios_read_key() & 0xFF;
        if (k != 'P' && k != 'p') continue;
        put_text(24, 35, "STOP PRINTING KEY HIT", colour_background);
        beep();
        if (ask_stop()) {
            st.stop_f = 1;
            st.resume_f = 0;
            const std::string& stop = printer_config().pt.pt_cmd[6];
            if (!stop.empty()) docommand(stop.c_str());
            return 1;
        }
        while (plat::bios_key_waiting()) plat::bios_read_key();
        return 0;
    }
    return 0;
}
