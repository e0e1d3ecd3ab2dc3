// Running a PAK from a menu with its "Executing" line.
#pragma once
#include <cstdint>

// Runs blocks of the loaded PAK at `path` (start -2 all, n one block) showing the
// "Executing" line at (row, col). Answers ESC when the run was stopped, or always while
// queuing is on (the queue makes the copies); else 0. A start of 0 or -1 ends the program.
uint16_t doprint(int row, int col, const char* path, int start);
