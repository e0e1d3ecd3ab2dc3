// Chaining to another program through the shell: the print program leaves the program as
// the shell's next command and a command that restarts itself where the run stopped as the
// return command, and ends. The restarted process resumes after the command that chained.
#pragma once
#include <cstddef>

// The return command that resumes this run: "pKVT.exe ", the queue file's name (or the
// report's), a blank, the stateline, a blank and the return command kept at start-up, into
// `out` (`cap` bytes). Answers false when it is longer than a command area takes.
bool resume_command(char* out, size_t cap);

// Chains to the program and arguments of `text`: closes the output, builds the J stateline,
// writes the two commands, frees the print tables and ends the process with code 0 and no
// message. A command too long for its area (the way back would be cut) warns and stops the
// run instead, with the output open again.
void chain_to(const char* text);
