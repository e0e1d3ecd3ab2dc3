// The configuration menu's keys: the printer, the default copies, the stage, queuing and the
// page order, each offered only while the printer-code file has not locked it.
#pragma once
#include <cstdint>

// Runs the menu, taking `first_key` as the first key when it is not 0; answers ESC, or F3
// when the user chose to stop.
uint16_t config_menu(uint16_t first_key);
