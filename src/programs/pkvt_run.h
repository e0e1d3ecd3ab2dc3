// The print program's run: start-up and its way out through the shell.
#pragma once
#include "common/shell_interface.h"

// State kept by the print program's main routine for the whole run.
struct pkvt_run {
    char return_command[command_area_size] = {}; // handed back to the shell at the end
    const char* report_name = nullptr;
};

inline constexpr const char* print_version = "1.63.??";

pkvt_run& the_print_run();
int pkvt_main(int argc, char** argv);
