// Placeholder keyboard: replaced by the terminal decoder and the headless script.
#include "platform/internal.h"
#include "platform/keyboard.h"

namespace plat {
namespace {
key_source* current = nullptr;
}
void set_key_source(key_source* src) { current = src; }
bool bios_key_waiting() { return current && current->waiting(); }
uint16_t bios_read_key() { return current ? current->read() : 0x011B; }
bool bios_wait_key(int timeout_ms) { return current && current->wait(timeout_ms); }
namespace detail {
void keyboard_start(bool, bool) {}
void keyboard_stop() {}
} // namespace detail
} // namespace plat
