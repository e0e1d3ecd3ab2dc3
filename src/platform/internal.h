// Hooks between the pieces of the personality; nothing above the platform includes this.
#pragma once
#include <cstdint>

namespace plat::detail {

// Display: the terminal renderer, or nothing for headless runs (snapshots read video memory).
void display_start(bool headless);
void display_stop(); // bring the terminal up to date and restore it; safe to call twice
// Async-signal-safe emergency restore of the terminal (fatal signals).
void display_emergency_restore();

// Keyboard: the terminal decoder, or the compiled key script for headless runs.
void keyboard_start(bool headless, bool esc_digits);
void keyboard_stop();

// Code page 437 as Unicode: the glyph of each code (0 shows as a space), and the code of a
// character (-1 when code page 437 has none; codes below 80h are ASCII). A private copy of
// the table in snapshot.cpp until the display's cp437 table is shared.
char32_t cp437_glyph(uint8_t code);
int cp437_code_of(char32_t cp);

} // namespace plat::detail
