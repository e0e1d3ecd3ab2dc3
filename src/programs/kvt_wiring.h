// The data-entry program's wiring of the seams between its modules, done once at start-up.
#pragma once

// Fills every module's hooks: the memory failure's save, the editor's position in the saved
// header, the text field editor's addendum and help keys, the form editor's text editing,
// section status, draw menu and save, the addendum writer's ZAP, save and field store, and the
// main menu's questions, save, sections menu and choice of field.
void wire_kvt();
