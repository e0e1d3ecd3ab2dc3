// Connects the print program's parts at start-up: the page engine and the output channel to
// the interpreter, the stop key and the stateline.
#pragma once

void wire_print_program();
