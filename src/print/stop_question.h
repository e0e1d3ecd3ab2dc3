// The "Do you want to stop" question on the prompt line.
#pragma once

// Asks on row 24; Enter, Y, y or F3 answer 1 (stop), N or n answer 0. Keys already typed
// ahead are discarded first (keys pushed back by the program are kept).
int ask_stop();
