// The data-entry program's wiring of the seams between its subsystems, done at start-up.
#pragma once

// The editor's questions and the main menu: report name, saves, questions, save-on-exit flag.
void wire_questions_and_menu();
// The form editor: the run's flags and position, the help viewer, the draw menu.
void wire_editor();
