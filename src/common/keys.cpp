// Key reading through the pushback stack and the BIOS keyboard, the one-key prompt, the
// bell, and the pause that a waiting key ends.
#include "common/keys.h"

#include "common/text.h"
#include "platform/keyboard.h"
#include "platform/video.h"

#include <chrono>
#include <cmath>
#include <cstring>

pushback_stack& pushback() {
    static pushback_stack s;
    return s;
}

void reset_pushback() {
    pushback() = pushback_stack{};
}

uint16_t get_key() {
    auto& p = pushback();
    if (p.top >= 0) return p.key[p.top--];
    return get_typed_key();
}

uint16_t get_typed_key() {
    uint16_t k = plat::bios_read_key(); // waits without spinning
    uint16_t ch = k & 0xFF;
    // An ordinary key loses its scan code (1E61h becomes 61h, 'a'), while an extended key has a
    // zero low byte and keeps the whole value, as F1 does with 3B00h.
    return ch ? ch : k;
}

bool key_waiting() {
    return plat::bios_key_waiting();
}

int push_key(uint16_t key) {
    auto& p = pushback();
    if (p.top >= pushback_size - 1) return 1;
    p.key[++p.top] = key;
    return 0;
}

uint16_t peek_key() {
    auto& p = pushback();
    return p.top >= 0 ? p.key[p.top] : 0;
}

int clear_keys() {
    pushback().top = -1;
    return 0;
}

int push_keys(const uint16_t* keys) {
    // Keys are pushed from last to first because the stack returns the newest first. If it fills
    // up, the keys left out are those at the start of the array.
    size_t n = 0;
    while (keys[n]) ++n;
    while (n > 0 && push_key(keys[n - 1]) == 0) --n;
    return pushback().top;
}

int push_text(const char* text) {
    // The cast keeps characters above 7Fh from being sign-extended into a different key value.
    size_t n = std::strlen(text);
    while (n > 0 && push_key(static_cast<uint8_t>(text[n - 1])) == 0) --n;
    return pushback().top;
}

void beep() {
    plat::ring_bell();
}

uint8_t prompt_byte(uint16_t key) {
    // F1, 3B00h, becomes 3Bh | 80h = BBh, so one byte in a prompt's set can name an extended key.
    return key <= 0x80 ? static_cast<uint8_t>(key) : static_cast<uint8_t>((key >> 8) | 0x80);
}

int prompt_key(const char* set, bool capitals) {
    for (;;) {
        uint16_t k = get_key();
        if (k != 0) {
            if (capitals) k = to_upper(k);
            uint8_t b = prompt_byte(k);
            for (const char* p = set; *p; ++p)
                if (static_cast<uint8_t>(*p) == b) return b;
        }
        beep();
    }
}

void wait_seconds_or_key(double seconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    for (;;) {
        double left = seconds - std::chrono::duration<double>(clock::now() - start).count();
        // Only the BIOS is asked, so a key on the pushback stack does not cut the pause short.
        if (!(left > 0) || key_waiting()) break;
        // The keyboard sleeps until a key or the timeout; a long pause is taken in steps.
        double ms = std::ceil(left * 1000.0);
        // Rounding up makes a remainder under a millisecond wait 1 ms instead of 0. A pause of 150
        // seconds is taken as waits of 60, 60 and about 30.
        plat::bios_wait_key(ms > 60000.0 ? 60000 : static_cast<int>(ms));
    }
    while (key_waiting()) get_key();
}
