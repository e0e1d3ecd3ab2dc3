// The full-screen viewer of pre-drawn help screens: a file of 4008-byte records, each
// 8 bytes not read and then 25 rows of 80 cells whose attributes are colour indexes.
#pragma once
#include <cstdint>

inline constexpr int help_record_size = 4008;
inline constexpr int help_header_size = 8;
inline constexpr int work_buffer_size = 4096;

struct help_viewer_state {
    // Stands in for the 4096-byte work buffer of the memory layer, which nothing else holds
    // while help is shown.
    uint8_t work[work_buffer_size] = {};
};

help_viewer_state& help_viewer();

// Shows screen `screen_number` of the help file `name` (a DOS path); Up or PgUp and Down or PgDn
// page, any other key ends. A missing file sounds the bell. The screen is restored after.
void show_help(const char* name, int screen_number);
