// The draw menu and the two outside sketch programs it hands the report to: the draw
// program DRAW.EXE and the APEX II sketch program APEX.EXE. Either ends the data-entry
// program with the sketch program as the shell's next command and KVT as the return.
#pragma once
#include <cstddef>

inline constexpr const char draw_program[] = "DRAW.EXE";
inline constexpr const char apex_program[] = "APEX.EXE";
inline constexpr const char apex_default_dir[] = "\\APEX\\";
// The last argument of the draw command, by which the draw program knows its caller.
inline constexpr const char draw_caller_id[] = " /CALLER:KVT-REINSPECTION-FORM-1.63";
static_assert(sizeof draw_caller_id - 1 == 35, "the caller argument is 35 characters");

// Alt-D: "DRAW MENU" with "Vorel Draw" (run_draw) and "Apex II" (run_apex).
void draw_menu();

// Save, then end with DRAW.EXE of program entry 0 on the report's sketch file. Returns
// only after an error box (no draw program, or a command too long for the shell).
void run_draw();
// Save, write the exchange file, then end with APEX.EXE of the APEX directory, which
// becomes the current directory. Returns only after an error box.
void run_apex();

// The APEX directory for the value of APEX3 (null when it is not set): "\APEX\", or the
// directory after "DIR:" (any case) up to the next ";" or the end, in capitals, with a
// closing backslash. Cut to fit `out` (`cap` bytes, at least 2).
void apex_directory(const char* apex3, char* out, size_t cap);
