// The main print menu's key loop for one report: how the command line's stateline starts or
// resumes a run, the hidden diagnostic switches, the keys, the print run of a letter's PAK
// for the chosen copies, and the end of the loop.
#pragma once

// Runs the menu loop with the program's arguments (argument 2 the stateline, 3 and 4 the
// return command of a resumed run). `queue`: a queue file is being processed.
void print_menu_loop(int argc, const char* const* argv, bool queue);
// The print run of the selected letter with copies digit `copies` ('1'-'9').
void print_run(char copies);
