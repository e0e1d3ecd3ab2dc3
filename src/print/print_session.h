// What the print program keeps about the process it runs in: the shell's return command
// taken at start-up, the report being printed and its header numbers, the queue file when
// one is processed, and whether the process ends by chaining to another program.
#pragma once
#include "common/shell_interface.h"

#include <cstdint>

inline constexpr int session_name_size = 80;

struct print_session_state {
    char return_command[command_area_size] = {}; // handed back to the shell at the end
    char report_name[session_name_size] = {};    // first argument, or the queue line
    char queue_name[session_name_size] = {};     // the queue file's name; empty when none
    // The header's client, appraiser and second appraiser numbers (0 when its check byte
    // is wrong).
    uint16_t client = 0;
    uint16_t appraiser = 0;
    uint16_t second_appraiser = 0;
    // The program is ending by chaining to another program: the exit does not hand the
    // return command back, since the chain has written both command areas itself.
    bool chained = false;
};

print_session_state& print_session();
// Tests: nothing kept.
void reset_print_session();
