// Running a loaded PAK block by block and command by command: queue diversion, resuming at
// the command after the one that chained out, repeats, labels, jumps, the L loop and the I
// and J tests; every other command goes to its dispatch point.
#pragma once

// PAK file names tried for the queue run.
inline constexpr const char* queue_pak_name = "KVT-Q.PAK";

// `start`: 0 load `name` and return; -1 load it and run every block; -2 run every block of
// the PAK already loaded; n >= 1 run block n - 1 of it. With `show`, each block's title is
// written at (row, col) when the block starts.
void propak(const char* name, int start, int show, int row, int col);
// Makes the label command whose word equals `label` (any case) the current command; the
// first match in block and command order wins. No such label ends the program.
void goto_label(const char* label, const char* path);
// The message "%s. {B%d C%d [%s]}" of run fault `number` with the run position; ends the
// program.
[[noreturn]] void pak_errmsg(int number, const char* path);
