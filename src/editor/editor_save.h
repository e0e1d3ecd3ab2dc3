// The form editor's saves (F2 on a field and at the end-of-screen question, the automatic
// save, F3 of the exit warning): the report and its addendum file through the save the
// program installs in questions(), which asks while a file cannot be written.
#pragma once

// Saves the report and its addendum file: 0 when saved, 1 when the user gave up (or no
// save is installed).
int save_report_and_addendum();
