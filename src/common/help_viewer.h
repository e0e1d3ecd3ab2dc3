// The full-screen viewer of pre-drawn help screens: a file of 4008-byte records, each
// 8 bytes not read and then 25 rows of 80 cells whose attributes are colour indexes.
#pragma once
#include "common/memory.h"

#include <cstdint>

inline constexpr int help_record_size = 4008;
inline constexpr int help_header_size = 8;

// Shows screen `screen_number` of the help file `name` (a DOS path); Up or PgUp and Down or PgDn
// page, any other key ends. A missing file sounds the bell. The screen is restored after.
void show_help(const char* name, int screen_number);
