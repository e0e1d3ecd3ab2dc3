// The values of the data-entry program's run that its main loop, the form editor and the main
// menu all read and set: the automatic-save countdown, the resume and save-on-exit flags, and
// the remembered position at which the editor enters its next screens. One instance, owned
// here below all three.
#pragma once

struct shared_run_state {
    int autosave_countdown = 0; // screens left before the next automatic save
    bool resume = false;        // the editor enters at the remembered position
    bool save_on_exit = true;   // the report is saved at the end of the run
    int remembered_screen = 0;  // screen number within its letter, from 0
    int remembered_field = -1;  // start field of the next screen, -1 for none
    int remembered_sub = -1;    // sub-position within that field, -1 for none
};

shared_run_state& shared_run();
// Tests: the values a run starts with.
void reset_shared_run();
