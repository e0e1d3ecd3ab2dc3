// The data-entry program's wiring of the seams between its modules, done once at start-up.
#pragma once

// Fills every module's hooks: the memory failure's save and the form's help, the editor's
// position in the saved header, the text field editor's addendum and document keys, the form
// editor's text editing, section status, draw menu, save and document commands, the addendum
// writer's ZAP, save, field store and documents, the main menu's questions, save, sections
// menu and choice of field, and the document store's use of the text field editor.
void wire_kvt();
