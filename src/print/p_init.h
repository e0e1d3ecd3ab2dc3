// Setting up the print program for one report, tearing its tables down again, and the
// check of the program's memory when the process ends.
#pragma once

// Reads the printer configuration and fills the menu table; the first call registers the
// exit check. Faults in the files end the program.
void p_init();
// Frees everything p_init and the runs built: printer tables, the PAK table, the menu table.
void free_print_tables();
// The exit check: the print program's heap and the guard area before its data; what is
// found is printed, and then a key is awaited. Answers whether anything was found.
bool print_exit_check();
// Tests: the guard area the exit check reads.
unsigned char* null_guard_area();
