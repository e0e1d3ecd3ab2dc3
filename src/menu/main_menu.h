// The data-entry program's main menu: the form's pages, the addendum sections, the sketch
// programs, printing, scanning, review and the form information, chosen by one key.
#pragma once

inline constexpr int menu_help_screen = 6; // the main menu's screen of the help file

// Draws the menu and reads keys until one leaves it. Answers a page letter "A" to "H"
// (either case typed), F3 (also after Esc is confirmed), F4 (back to the editor), or
// Alt-P, Alt-I or Alt-R once confirmed.
int main_menu();

// The menu screen: cleared, frames, dividers and texts, the block cursor between "<" and ">".
void draw_main_menu();

// F2: saves the report and its addendum file (asking while one cannot be written) and
// blanks "Saving..." on the status row. 0 when saved, 1 when the user gave up.
int save_from_menu();
