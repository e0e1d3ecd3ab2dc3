// Hooks between the pieces of the personality; nothing above the platform includes this.
#pragma once
#include <cstdint>

namespace plat::detail {

// Display: the terminal renderer, or nothing for headless runs (snapshots read video memory).
void display_start(bool headless);
void display_stop(); // bring the terminal up to date and restore it; safe to call twice
// Async-signal-safe emergency restore of the terminal (fatal signals).
void display_emergency_restore();
// The display on given descriptors (display_start uses 0 and 1); `shared`: qshel holds
// the terminal (QSHEL_TTY=1), so the alternate screen is left alone.
void display_start_on(int in_fd, int out_fd, bool shared);
// Gives the terminal back as found while a host program runs in it, and takes it on
// again afterwards with a full repaint at the next flush.
void display_suspend();
void display_resume();
// Brings the display up to date (a resize included) and answers whether the terminal is too
// small to show the screen, so that it shows the enlarge message: keys typed then are not
// for the program, whose screen the user cannot see.
bool display_hidden();

// Runs the function of when_first_idle() if one waits (at most once).
void run_idle_work();

// Keyboard: the terminal decoder, or the compiled key script for headless runs.
void keyboard_start(bool headless, bool esc_digits);
void keyboard_stop();

// Code page 437 as Unicode: the glyph of each code (0 shows as a space), and the code of a
// character (-1 when code page 437 has none; codes below 80h are ASCII).
char32_t cp437_glyph(uint8_t code);
int cp437_code_of(char32_t cp);

} // namespace plat::detail
