// The main print menu and configuration menu screens, and the redraw of the screen shown.
#pragma once

// The main menu: the offered letters with the selected one highlighted, the printer list,
// the status and top lines and the key prompt; the prompt line when `prompt` is set.
void show_main_menu(bool prompt);
// The configuration menu: the printer list and the settings that are not locked.
void show_config_menu();
// Redraws screen 1 (main), 2 (single-page) or 3 (configuration), with the prompt line; any
// other value warns.
void redoscreen(int screen);
// The release version at the right end of row 0.
void show_version();
