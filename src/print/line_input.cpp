// Filtered line input: the character sets of the kinds, Backspace and Esc handling, and the
// echo through DOS standard output.
#include "print/line_input.h"

#include "common/keys.h"
#include "common/screen.h"
#include "common/text.h"

#include <cstring>

namespace {

// Reads a line key by key. Each key is first capitalised if asked, then tested as Enter, Backspace
// or Esc, and only then checked against the kind's character set, stored and echoed; whatever fits
// none of these beeps and leaves the buffer as it was.
constexpr const char* name_marks = "$&#%'()-@^{}~`!_";

bool in_set(uint16_t k, const char* set) {
    // strchr also finds the terminating NUL, so without the test for 0 a key of code 0 would count
    // as part of the set. A null set admits nothing.
    return set && k != 0 && k <= 0xFF && std::strchr(set, k);
}

bool allowed_by_kind(uint16_t k, int kind, const char* allowed) {
    bool name = is_letter(k) || is_digit(k) || in_set(k, name_marks);
    switch (kind) {
    case line_allowed_set: return in_set(k, allowed);
    case line_name: return name;
    case line_path_pattern: return name || in_set(k, "\\:.*?");
    case line_pattern: return name || in_set(k, "*?");
    case line_path: return name || in_set(k, "\\:.");
    default: return is_printable(k);
    }
}

void echo(const char* text) {
    screen().standard_output(text, std::strlen(text));
}

} // namespace

int read_line_filtered(char* buffer, int maximum, bool capitals, int kind, int backspace_style,
                       const char* allowed) {
    int n = 0;
    for (;;) {
        uint16_t k = get_key();
        if (capitals) k = to_upper(k);
        if (k == key_enter) break;
        if (k == key_backspace && kind == line_hidden) {
            beep();
        } else if (k == key_esc) {
            buffer[0] = static_cast<char>(key_esc);
            buffer[1] = 0;
            return 1;
        } else if (k == key_backspace && n > 0) {
            // Lowering the count is enough, since the next character or the final NUL overwrites
            // the old byte.
            --n;
            echo(backspace_style == 1 ? "\b_\b" : "\b \b");
        } else if (n < maximum && allowed_by_kind(k, kind, allowed)) {
            buffer[n++] = static_cast<char>(k);
            if (kind != line_hidden) {
                char c[2] = {static_cast<char>(k), 0};
                echo(c);
            }
        } else {
            beep();
        }
    }
    buffer[n] = 0;
    return n;
}
