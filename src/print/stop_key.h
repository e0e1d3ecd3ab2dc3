// The stop key of a print run: P typed during printing asks whether to stop.
#pragma once

// Answers 1 when the run is to stop: the stop flag is already set, or P (either case) was
// typed and the user said yes (the flag is then set, the resume mark cleared and the
// printer's stop sequence sent). Every other waiting keystroke is thrown away.
int stop_key();
