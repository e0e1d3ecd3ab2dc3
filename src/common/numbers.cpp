// Number parsing and formatting: the entry flags, parse_number and format_number with its
// fitting rules (fewer decimals, thousands with "K", a plus sign dropped, stars).
#include "common/numbers.h"

#include "common/shell_interface.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

entry_flags& state() {
    static entry_flags f;
    return f;
}

// Room for any finite double composed by the formats below: 309 integer digits, a sign, a
// point, 8 decimals and a "K", or a padding of at most number_width_max.
constexpr int compose_size = 400;
constexpr int digit_weight = 10;
constexpr int digit_offset = '0';
constexpr double thousands_factor = 1000;
constexpr double thousands_bound = 999;

bool is_digit_char(char c) {
    return c >= '0' && c <= '9';
}

bool is_number_char(char c) {
    return c != 0 && std::strchr("1234567890+- .Kk", c) != nullptr;
}

// Tab, line feed and space; a carriage return is not a blank.
const char* skip_blank_chars(const char* s) {
    while (*s == '\t' || *s == '\n' || *s == ' ') ++s;
    return s;
}

void fill_stars(char* out, int w) {
    std::memset(out, '*', static_cast<size_t>(w));
    out[w] = 0;
}

// The screen text of zero-text entry `t` (at most 7 characters). Before the handshake there
// are no settings, and zero is shown as a number.
void screen_zero_text(int t, char* zt) {
    if (!launcher_settings()) {
        std::strcpy(zt, "0");
        return;
    }
    settings_text(ls::zero_texts + ls::zero_text_size * t, ls::zero_screen_size, zt,
                  ls::zero_screen_size);
}

// The text for zero: the number 0 with `decimals` decimals when the entry reads "0", the
// entry's text otherwise, nothing when the entry is blank. Answers the text's length.
int compose_zero(char* text, int eff, int decimals, int t) {
    char zt[8];
    screen_zero_text(t, zt);
    if (std::strcmp(zt, "0") == 0)
        return std::snprintf(text, compose_size, "%*.*lf", eff, decimals, 0.0);
    const char* s = skip_blank_chars(zt);
    if (*s) return std::snprintf(text, compose_size, "%*s", eff, s);
    text[0] = 0;
    return 0;
}

// The text for a nonzero value, shown the way the entry flags say it was typed.
int compose_value(char* text, double v, int eff, int decimals, const entry_flags& f) {
    if (f.thousands_given && !f.sign_given)
        return std::snprintf(text, compose_size, "%*.0lfK", eff - 1, v / thousands_factor);
    if (f.sign_given && !f.thousands_given)
        return std::snprintf(text, compose_size, "%+*.*lf", eff, decimals, v);
    if (f.sign_given && f.thousands_given)
        return std::snprintf(text, compose_size, "%+*.0lfK", eff - 1, v / thousands_factor);
    return std::snprintf(text, compose_size, "%*.*lf", eff, decimals, v);
}

// One attempt with decimals code `d` and zero-text index `t`; the flags are cleared by the
// caller. Nested attempts go through format_number, so each clears the flags when it ends.
void format_value(double v, char* out, int w, int d, int t) {
    entry_flags& f = state();
    if (!std::isfinite(v)) {
        fill_stars(out, w);
        return;
    }
    int decimals = d;
    int eff = f.trailing_text ? 0 : w;
    if (d > 8) {
        // Rounding to a power of ten; a number typed in thousands is already 1000 times
        // coarser.
        if (f.thousands_given) d = d >= 11 ? d - 3 : 0;
        for (int i = 8; i < d; ++i) v /= digit_weight;
        decimals = 0;
    }

    char text[compose_size];
    int n;
    if (v == 0) {
        n = compose_zero(text, eff, decimals, t);
    } else {
        n = compose_value(text, v, eff, decimals, f);
        if (n >= 0 && n < compose_size && d > 8) {
            // Rounded to the code's power of ten by the format: scale it back and show it as
            // an ordinary whole number.
            double r = parse_number(text, w);
            for (int i = 8; i < d; ++i) r *= digit_weight;
            format_number(r, out, w, 0, static_cast<uint8_t>(t << 4));
            return;
        }
    }
    if (n < 0 || n >= compose_size) {
        fill_stars(out, w);
        return;
    }
    if (n <= w) {
        std::memcpy(out, text, static_cast<size_t>(n) + 1);
        return;
    }
    // Too long. Each nested attempt ends with a text that fits (stars at worst).
    if (d >= 1 && d <= 8) {
        format_number(v, out, w, static_cast<uint8_t>((d - 1) << 4), static_cast<uint8_t>(t << 4));
        return;
    }
    if (!f.thousands_given && (v > thousands_bound || v < -thousands_bound)) {
        f.thousands_given = true;
        format_number(v, out, w, static_cast<uint8_t>(d << 4), static_cast<uint8_t>(t << 4));
        return;
    }
    if (f.sign_given && n == w + 1 && text[0] == '+') {
        std::memcpy(out, text + 1, static_cast<size_t>(w) + 1);
        return;
    }
    fill_stars(out, w);
}

} // namespace

entry_flags& number_flags() {
    return state();
}

void clear_entry_flags() {
    entry_flags& f = state();
    f.sign_given = f.thousands_given = f.trailing_text = false;
}

void reset_number_state() {
    state() = entry_flags{};
}

double parse_number(const char* text, int limit) {
    entry_flags& f = state();
    clear_entry_flags();
    f.valid = true;
    for (const char* p = text; *p; ++p) {
        if (!is_number_char(*p)) {
            f.valid = false;
            break;
        }
    }

    const char* p = text;
    while (*p && !is_digit_char(*p) && *p != '+' && *p != '-') ++p;
    if (p != text && p[-1] == '.') --p;
    double sign = 1;
    if (*p == '+' || *p == '-') {
        sign = *p == '-' ? -1 : 1;
        f.sign_given = true;
        ++p;
    }
    double value = 0;
    double scale = 1;
    for (; is_digit_char(*p); ++p) value = value * digit_weight + (*p - digit_offset);
    if (*p == '.') ++p;
    for (; is_digit_char(*p); ++p) {
        value = value * digit_weight + (*p - digit_offset);
        scale *= digit_weight;
    }
    if (*p == 'K' || *p == 'k') {
        ++p;
        f.thousands_given = true;
        sign *= thousands_factor;
    }
    while (p - text < limit && *p == ' ') ++p;
    if (*p && p - text < limit) {
        f.trailing_text = true;
        f.valid = false;
    }
    return sign * value / scale;
}

void format_number(double v, char* out, int width, uint8_t attr, uint8_t type) {
    int w = width < 0 ? 0 : width > number_width_max ? number_width_max : width;
    format_value(v, out, w, attr >> 4, type >> 4);
    clear_entry_flags();
}
