// The data-entry program's main loop: the form editor and the main menu take turns until
// one of them answers a key that ends the run.
#include "common/memory.h"
#include "programs/kvt_run.h"

uint16_t kvt_main_loop() {
    // The form editor and the main menu are not wired in yet: the run ends at once as if
    // F3 had been pressed, so a run opens and saves the report.
    set_editing_flag(true);
    uint16_t key = 0x3D00;
    set_editing_flag(false);
    return key;
}
