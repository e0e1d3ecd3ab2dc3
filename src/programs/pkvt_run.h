// The print program's run: start-up, one report or a queue file of reports, and its way out
// through the shell.
#pragma once

int pkvt_main(int argc, char** argv);
