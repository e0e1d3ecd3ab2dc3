// The D command: the choice of the output, a file or the printer's own device, and the same
// choice made again when a run resumes in a new process.
#pragma once

// "D name": ends the printer's output (its end sequence, when no file was named before),
// closes the channel, makes `name` the output file (empty: the printer's device again),
// remembers the command as the one that chose the output, opens the channel (with the start
// sequence for the printer's device) and redraws the device line.
void choose_output(const char* text);
// A resumed run: the output file of the D command the stateline names, from that command of
// the loaded PAK with its tokens replaced again. Nothing when it names no D command.
void restore_output_name();
