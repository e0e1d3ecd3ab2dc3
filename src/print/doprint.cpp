// The "Executing" line around a PAK run, the queuing pause, and the run's stop result.
#include "print/doprint.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "print/messages.h"
#include "print/pak_run.h"
#include "print/print_state.h"

#include <cctype>

namespace {

// Wraps one propak run in a status row that is cleared before and after it. A stop during the run
// and active queuing both come back to the menu as key_esc.
bool queuing() {
    return std::toupper(static_cast<unsigned char>(st.queue_f)) == 'N';
}

void clear_row(int row, int col) {
    clear_area(colour_background, row, col, row, 78);
}

} // namespace

uint16_t doprint(int row, int col, const char* path, int start) {
    if (start == 0 || start == -1) error("doprint() arg4");
    st.cur_block = 0;
    st.cur_com = 0;
    if (queuing()) {
        clear_row(row, col);
        put_text(row, col, "Queuing being processed", colour_background);
        wait_seconds_or_key(1.0);
    }
    clear_row(row, col);
    put_text(row, col, "Executing ", colour_background);
    // The path gets the cells up to column 78: with col 5 it starts at 15 and has 64.
    put_text_n(row, col + 10, path, colour_background, 79 - (col + 10));
    propak(path, start, 1, row, col);
    uint16_t result = 0;
    // Taking the flag also resets it, so this stop is not reported again by the next run.
    if (st.stop_f) {
        st.stop_f = 0;
        result = key_esc;
    }
    clear_row(row, col);
    if (queuing()) result = key_esc;
    return result;
}
