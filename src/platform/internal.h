// Hooks between the pieces of the personality; nothing above the platform includes this.
#pragma once

namespace plat::detail {

// Display: the terminal renderer, or nothing for headless runs (snapshots read video memory).
void display_start(bool headless);
void display_stop(); // bring the terminal up to date and restore it; safe to call twice
// Async-signal-safe emergency restore of the terminal (fatal signals).
void display_emergency_restore();

// Keyboard: the terminal decoder, or the compiled key script for headless runs.
void keyboard_start(bool headless, bool esc_digits);
void keyboard_stop();

} // namespace plat::detail
