// The shell interface: handshake with the launcher block, the two command areas, the
// program identifier, the break handler and the common exit path of both programs.
#include "common/shell_interface.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/release_version.h"
#include "common/screen.h"
#include "platform/launcher.h"
#include "platform/session.h"

#include <atomic>
#include <csignal>
#include <cstring>

namespace {

constexpr int location_count = ARCPATH + 1;

struct shell_interface_state {
    uint8_t* settings = nullptr; // far pointer to the launcher settings, kept for the run
    // The location entries' texts as location_drive and location_dir last read them.
    char drive_text[location_count][ls::drive_size + 1] = {};
    char dir_text[location_count][ls::dir_size + 1] = {};
    void (*releases[8])() = {};
    int release_count = 0;
};

shell_interface_state& state() {
    static shell_interface_state s;
    return s;
}

// The block as the PSP words name it, or null when they do not name a valid place.
uint8_t* psp_block() {
    uint16_t seg = plat::psp_word(0x5C);
    uint16_t off = plat::psp_word(0x5E);
    if (seg == 0 || off != 0) return nullptr;
    return plat::segment_memory(seg);
}

void write_command_area(int area, const char* text) {
    uint8_t* block = psp_block();
    if (!block) return;
    // The area holds the text, its NUL and one extra NUL; a longer text is cut so that
    // nothing past the area is ever written.
    size_t n = std::strlen(text);
    if (n > static_cast<size_t>(command_max)) n = command_max;
    // The shell reads the area once the program has ended, however it ended: the first
    // character is cleared first and put last, so that a program killed meanwhile leaves
    // the old command, none, or the new one, never the start of one with the end of another.
    volatile uint8_t* first = block + area;
    *first = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (n > 1) std::memcpy(block + area + 1, text + 1, n - 1);
    block[area + n] = 0;
    block[area + n + 1] = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (n > 0) *first = static_cast<uint8_t>(text[0]);
}

void break_handler(int) {
    std::signal(SIGINT, break_handler);
}

} // namespace

void check_launcher_block(uint8_t identifier) {
    uint8_t* block = psp_block();
    if (!block || block[block_marker] != shell_marker_value)
        exit_with_message(exit_refused, "MUST RUN WITH QSHEL");
    if (block[block_identifier] != identifier) exit_with_message(exit_refused, "Improper Logon");
    state().settings = block + block_settings;
    read_release_version();
}

void write_next_command(const char* text) {
    write_command_area(block_next_command, text);
}

void write_return_command(const char* text) {
    write_command_area(block_return_command, text);
}

void write_commands(const char* next, const char* back) {
    write_command_area(block_return_command, back);
    write_command_area(block_next_command, next);
}

void read_return_command(char* buf, size_t cap) {
    if (cap == 0) return;
    buf[0] = 0;
    uint8_t* block = psp_block();
    if (!block) return;
    size_t i = 0;
    const uint8_t* src = block + block_return_command;
    while (i + 1 < cap && i < static_cast<size_t>(command_area_size - 1) && src[i]) {
        buf[i] = static_cast<char>(src[i]);
        ++i;
    }
    buf[i] = 0;
}

void set_program_identifier(uint8_t value) {
    if (uint8_t* block = psp_block()) block[block_identifier] = value;
}

uint8_t* launcher_settings() {
    return state().settings;
}

char* settings_text(const uint8_t* settings, int offset, int size, char* out, size_t cap) {
    if (cap == 0) return out;
    out[0] = 0;
    if (!settings || offset < 0 || size <= 0) return out;
    const char* field = reinterpret_cast<const char*>(settings + offset);
    size_t n = strnlen(field, static_cast<size_t>(size));
    if (n >= cap) n = cap - 1;
    std::memcpy(out, field, n);
    out[n] = 0;
    return out;
}

char* settings_text(int offset, int size, char* out, size_t cap) {
    return settings_text(state().settings, offset, size, out, cap);
}

const char* location_drive(location_id k) {
    auto& s = state();
    if (k < 0 || k >= location_count) return "";
    return settings_text(ls::location + ls::location_size * k, ls::drive_size, s.drive_text[k],
                         sizeof s.drive_text[k]);
}

const char* location_dir(location_id k) {
    auto& s = state();
    if (k < 0 || k >= location_count) return "";
    return settings_text(ls::location + ls::location_size * k + ls::location_dir, ls::dir_size,
                         s.dir_text[k], sizeof s.dir_text[k]);
}

program_entry_text program_entry(int k) {
    program_entry_text e{};
    if (k < 0 || k > 3) return e; // no such entry: every field empty
    int at = ls::program_entry + ls::program_entry_size * k;
    settings_text(at, ls::drive_size, e.drive, sizeof e.drive);
    settings_text(at + ls::program_dir, ls::dir_size, e.dir, sizeof e.dir);
    settings_text(at + ls::program_name, ls::program_name_size, e.name, sizeof e.name);
    return e;
}

void add_exit_release(void (*fn)()) {
    auto& s = state();
    if (s.release_count < 8) s.releases[s.release_count++] = fn;
}

void exit_with_message(int code, const char* text) {
    auto& s = state();
    // Each release runs once, even if it ends up here again.
    while (s.release_count > 0) s.releases[--s.release_count]();
    if (text && *text) {
        put_text(23, 0, text, colour_message);
        if (code != 0) {
            put_text(24, 0, "Hit RETURN when ready", colour_message);
            while (get_key() != key_enter) {
            }
        }
    }
    set_cursor_shape(6, 7);
    plat::exit_process(code);
}

void install_break_handler() {
    std::signal(SIGINT, break_handler);
}

void reset_shell_interface() {
    state() = shell_interface_state{};
}
