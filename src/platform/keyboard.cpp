// BIOS keyboard services: the key source in use (the terminal, the headless script, or one a
// test installs), and the display brought up to date (and the first idle work done) before
// every wait.
#include "platform/keyboard.h"
#include "platform/headless_keys.h"
#include "platform/internal.h"
#include "platform/session.h"
#include "platform/tty_input.h"
#include "platform/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace plat {
namespace {

struct keyboard_module {
    std::unique_ptr<key_source> started; // made by keyboard_start
    key_source* installed = nullptr;     // set_key_source; takes precedence
};

keyboard_module& kbd() {
    static keyboard_module m;
    return m;
}

key_source* source() {
    auto& m = kbd();
    return m.installed ? m.installed : m.started.get();
}

constexpr uint16_t no_keyboard_key = 0x011B; // a process without a keyboard reads Esc

std::unique_ptr<key_source> make_headless_source() {
    const char* keys_path = std::getenv(env_keys);
    const char* snaps = std::getenv(env_snaps);
    std::vector<script_entry> entries;
    std::string error;
    if (!read_compiled_script(keys_path ? keys_path : "", entries, error))
        std::fprintf(stderr, "key script: %s\n", error.c_str()); // runs as an empty script
    return std::make_unique<headless_key_source>(std::move(entries), snaps ? snaps : "");
}

} // namespace

void set_key_source(key_source* src) {
    kbd().installed = src;
}

bool bios_key_waiting() {
    key_source* s = source();
    return s && s->waiting();
}

uint16_t bios_read_key() {
    flush_display();
    detail::run_idle_work();
    key_source* s = source();
    return s ? s->read() : no_keyboard_key;
}

bool bios_wait_key(int timeout_ms) {
    flush_display();
    detail::run_idle_work();
    key_source* s = source();
    return s && s->wait(timeout_ms);
}

namespace detail {

void keyboard_start(bool headless, bool esc_digits) {
    auto& m = kbd();
    if (headless) {
        m.started = make_headless_source();
        return;
    }
    decoder_options opts;
    opts.esc_digits = esc_digits;
    const char* term = std::getenv("TERM");
    opts.linux_console = term && std::strncmp(term, "linux", 5) == 0;
    m.started = std::make_unique<tty_key_source>(0, opts, display_hidden);
}

void keyboard_stop() {
    kbd().started.reset();
}

} // namespace detail
} // namespace plat
