// The print program's information screen (Alt-T) and its help screen (Alt-H).
#pragma once

// Versions, memory and disk figures, the report's sizes and the keys, until RETURN.
void info_screen();
// Help screen 8 of "FORM.HLP"; the screen is restored afterwards.
void help_screen();
// p_init: the sizes of the report file and of its file with the last letter A, for the
// information screen.
void take_report_sizes();
