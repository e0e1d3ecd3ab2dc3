// The data-entry program's run: its state for the whole run and the pieces of its main
// routine (start-up, main loop, end of the run with the choice of the next program).
#pragma once
#include <cstdint>

// State kept by the data-entry program's main routine for the whole run; the values it shares
// with the editor and the main menu are in shared_run().
struct kvt_run {
    int argc = 0;
    char** argv = nullptr;
    const char* report_name = nullptr; // first argument, unchanged
    const char* mode_word = "";        // "create", "DRAW", "APEX" or anything else
    uint16_t video_segment = 0;        // B000h monochrome, B800h colour
    int columns = 80;
    char* report_path = nullptr; // 80 bytes, from allocate
    bool menu_first = false;
    uint16_t start = 0; // start code: section code or key the editor is entered with
    // The page letter of the remembered position (its screen, field and sub-position, which
    // the editor shares, are in shared_run()).
    int remembered_page = -1;
};

inline constexpr int report_path_size = 80;

kvt_run& the_run();
void reset_run();

int kvt_main(int argc, char** argv);

// Start-up steps up to the main loop: handshake, buffers, line pool, form definition,
// report and addendum file, start code.
void kvt_start_up(int argc, char** argv);
// The main loop: editor and main menu until a key that ends the run; answers that key.
uint16_t kvt_main_loop();
// End of the run: saves (with backup), writes the next and return commands for `key`,
// deletes the review file, and exits.
[[noreturn]] void kvt_end_of_run(uint16_t key);

// The report path rebuilt into the run's report path buffer (empty when it does not fit).
const char* rebuild_report_path();
