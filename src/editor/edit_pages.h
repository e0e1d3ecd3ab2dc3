// The sequence of screens of one stretch of editing: the automatic save, each screen drawn
// and edited, the moves between screens, and the key handed back to the main loop.
#pragma once

// Edits from the first screen of page letter `start` (plus the remembered screen number).
// `addendum_pages` nonzero allows the extra pages E to H and ends at the first change of
// letter; `from_menu` nonzero: the main menu opened the editor (F4 goes back to it, "MENU"
// is shown). Answers the key that ended the last screen; F1 when the user went forward out
// of the form proper (the editor's page letter is then the next screen's, E).
int edit_pages(int start, int addendum_pages, int from_menu);

// The automatic save on arrival at a screen: every Nth arrival with N the launcher setting's
// interval, none when it is 0.
void automatic_save();
