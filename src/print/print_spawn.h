// Running other programs while the print program waits: a command line through the command
// interpreter (the S command), and a program spawned as a child process with a DOS command
// tail (W and Z when programs are spawned). The output is closed while the other program
// runs, and the current drive and directory are put back afterwards.
#pragma once
#include <cstddef>

inline constexpr int command_tail_size = 128; // count byte, 126 characters, carriage return

// The DOS command tail of `args` (the text from the blank after the program's name): the
// count byte (length of args + 1), a blank, args, a carriage return; args longer than fits
// are cut. Answers the bytes used.
size_t build_command_tail(const char* args, unsigned char (&tail)[command_tail_size]);

// Runs `line` through the command interpreter (COMSPEC, else the host's /bin/sh -c). Its exit
// code is not looked at; a line that cannot be run warns with the system's error text.
void run_command_line(const char* line);

// Spawns the program named by the first word of `text` (a program file named exactly, no
// search) with the rest of the text as its command tail, and waits for it. A program that
// cannot be started warns and stops the run; with `stop_on_failure` (Z) so does one ended by
// a signal (with a warning) or with a nonzero exit code (silently).
void spawn_program(const char* text, bool stop_on_failure);
