// Finishing NUMBER, ADJUST and RTEXT values: the number read back and formatted (the zero
// text counting as zero, the signed-number option for ADJUST), the right-aligned text.
#include "editor/finish_value.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/numbers.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int zero_entries = 4; // entries of the zero-text table

// `text` without blanks at either end, into `out` (`cap` bytes).
void trimmed(const char* text, char* out, size_t cap) {
    copy_far_text(out, cap, skip_blanks(text));
    trim_right(out);
}

bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (to_upper(static_cast<uint8_t>(*a)) != to_upper(static_cast<uint8_t>(*b))) return false;
    return *a == *b;
}

// Whether the user typed the screen zero text of the field's zero-text entry.
bool is_zero_text(const field_def& f, const char* text) {
    int t = zero_text_of(f);
    if (!launcher_settings() || t >= zero_entries) return false;
    char entry[ls::zero_screen_size];
    settings_text(ls::zero_texts + ls::zero_text_size * t, ls::zero_screen_size, entry,
                  sizeof entry);
    char want[ls::zero_screen_size];
    trimmed(entry, want, sizeof want);
    char typed[number_width_max + 1];
    trimmed(text, typed, sizeof typed);
    return same_ignoring_case(typed, want);
}

} // namespace

bool finishing_key(int key) {
    return key == key_enter || key == key_tab || key == key_shift_tab;
}

void finish_number(const field_def& f, char* text, int key) {
    const int w = std::clamp<int>(f.width, 0, number_width_max);
    double v = parse_number(text, f.width);
    bool valid = number_flags().valid;
    if (!valid && v == 0 && is_zero_text(f, text)) valid = true;
    if (!valid || !finishing_key(key)) return;

    if (kind_of(f) == ADJUST) {
        const uint8_t* settings = launcher_settings();
        number_flags().sign_given = settings && settings[ls::signed_numbers] != 0;
    }
    char out[number_width_max + 1];
    format_number(v, out, w, f.attr, f.ftype);
    std::memcpy(text, out, std::strlen(out) + 1);
    set_write_position(f.vrow, f.vcol);
    draw_input_blank(w);
    put_text(f.vrow, f.vcol, text, colour_value);
}

void finish_rtext(const field_def& f, char* text, int key) {
    if (!*skip_blanks(text) || !finishing_key(key)) return;
    trim_right(text);
    int len = static_cast<int>(std::strlen(text));
    int pad = f.width - len;
    if (pad > 0) {
        std::memmove(text + pad, text, static_cast<size_t>(len) + 1);
        std::memset(text, ' ', static_cast<size_t>(pad));
    }
    put_text(f.vrow, f.vcol, text, colour_value);
}

void finish_value(const field_def& f, char* text, int key) {
    switch (kind_of(f)) {
    case NUMBER:
    case ADJUST: finish_number(f, text, key); break;
    case RTEXT: finish_rtext(f, text, key); break;
    default: break;
    }
}
