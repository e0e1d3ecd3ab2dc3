// The one save of a report together with its addendum file, used by every command that
// saves (F2 in the editors and the main menu, the automatic save, the exit warning, the end
// of the run, a memory failure): it asks while a file cannot be written.
#pragma once

// Saves the current report (report().name, in its location) and then its addendum file.
// With `backup`, the old report is also kept under its backup name. While a file cannot be
// written, "Error writing %s:  A=Abort/R=Retry " names it on row 23: R or Enter tries that
// file again, A gives up the save, as A at the disk-full question does (nothing more is
// written then). 0 when both files were written, 1 when the user gave up.
int save_report_files(bool backup = false);
