// BIOS keyboard services of the personality. A keystroke is the BIOS word: scan code in
// the high byte, character code in the low byte (0 for extended keys; 0000h is Ctrl-Break).
#pragma once
#include <cstdint>

namespace plat {

// Whether a keystroke is waiting. Never blocks.
bool bios_key_waiting();
// Waits for a keystroke and reads it. Brings the display up to date first.
uint16_t bios_read_key();
// Waits until a keystroke is waiting or `timeout_ms` has passed, without spinning and
// without reading it; answers whether one is waiting. Brings the display up to date first.
bool bios_wait_key(int timeout_ms);

// A source of keystrokes: the terminal, the headless script, or a test's list.
struct key_source {
    virtual ~key_source() = default;
    virtual bool waiting() = 0;
    virtual uint16_t read() = 0;           // blocks until a key
    virtual bool wait(int timeout_ms) = 0; // see bios_wait_key
};
// Installs the source that the BIOS calls use (not owned); null restores the default.
void set_key_source(key_source* src);

} // namespace plat
