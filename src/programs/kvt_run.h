// The data-entry program's run: its start-up state and the main routine.
#pragma once
#include <cstdint>
#include <memory>

// State kept by the data-entry program's main routine for the whole run.
struct kvt_run {
    int argc = 0;
    char** argv = nullptr;
    bool editing = false;       // set while the main loop runs
    uint16_t video_segment = 0; // B000h monochrome, B800h colour
    int columns = 80;
    std::unique_ptr<char[]> line_buffer; // 1000 bytes: edited text, composed commands
    std::unique_ptr<char[]> report_path; // 80 bytes
    int autosave_countdown = 0;
    bool resume = false;
    bool menu_first = false;
    bool save_on_exit = true;
    // Remembered editor position: page letter, screen number, field, sub-position.
    int remembered_page = -1;
    int remembered_screen = 0;
    int remembered_field = -1;
    int remembered_sub = -1;
};

inline constexpr int line_buffer_size = 1000;
inline constexpr int report_path_size = 80;

kvt_run& the_run();
int kvt_main(int argc, char** argv);
