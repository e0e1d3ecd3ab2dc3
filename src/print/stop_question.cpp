// The stop question: prompt on row 24, typeahead thrown away, a yes or no key read.
#include "print/stop_question.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "platform/keyboard.h"

int ask_stop() {
    int row, col;
    read_cursor(row, col);
    put_text(24, 0, "Do you want to stop. Y/N <Y> _", colour_highlight);
    set_cursor(24, 29);
    // Only keystrokes waiting in the BIOS are typeahead; the pushback stack holds keys the
    // program itself means to be read here (a replayed run answers with a pushed F3).
    while (plat::bios_key_waiting()) plat::bios_read_key();
    int answer;
    for (;;) {
        uint16_t k = get_key();
        if (k == key_enter || k == 'Y' || k == 'y' || k == key_f3) {
            answer = 1;
            break;
        }
        if (k == 'N' || k == 'n') {
            answer = 0;
            break;
        }
        beep();
    }
    clear_area(colour_background, 24, 0, 24, 79);
    set_cursor(row, col);
    return answer;
}
