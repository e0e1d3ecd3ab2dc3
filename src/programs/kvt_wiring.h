// The data-entry program's wiring of the seams between its subsystems, done at start-up.
#pragma once

// The editor's questions and the main menu: report name, saves, questions, save-on-exit flag.
void wire_questions_and_menu();
// The form editor and the addendum writer: the run's flags and position, the help viewer,
// the draw menu, the text field editor for fields and the calculator, the addendum status of
// fields, Alt-A and the sections menu, ZAP of an addendum section, and the document store
// (the F6 commands in fields and in the addendum, the claims given up on leaving a field).
void wire_editor();
