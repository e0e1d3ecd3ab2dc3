// The format codes of the printed page, with the thousands separators and the zero texts
// (the screen and print texts of the launcher settings' zero-text table).
#include "print/print_format.h"

#include "common/numbers.h"
#include "common/shell_interface.h"
#include "common/text.h"
#include "print/page_map.h"
#include "print/print_text.h"
#include "print/printer_config.h"

#include <cstring>
#include <string>

namespace {

constexpr int zero_screen = 0; // byte of a zero-text entry where each text starts
constexpr int zero_print = 8;
constexpr int zero_text_max = 7;
constexpr int separator_width_max = 127;

struct entry_info {
    int width = 0;
    const field_def* field = nullptr;
};

entry_info entry_of(int page, int entry) {
    const ffield* map = page_map(page);
    if (map == nullptr || entry < 0) return {};
    for (int i = 0; i < entry; ++i)
        if (map[i].format == map_end) return {};
    return {entry_width(map[entry]), map[entry].field};
}

void copy_text(char* out, const char* text) {
    size_t n = strnlen(text, print_text_max);
    std::memcpy(out, text, n);
    out[n] = 0;
}

bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (to_upper(static_cast<uint8_t>(*a)) != to_upper(static_cast<uint8_t>(*b))) return false;
    return *a == *b;
}

// A zero text of the field's entry in the zero-text table, resolved: "0" becomes the number
// zero with the field's decimals (none for the codes that round to tens and more). Before the
// handshake both texts read "0".
std::string resolved_zero_text(const field_def* f, int which) {
    char stored[zero_text_max + 1] = "0";
    if (const uint8_t* settings = launcher_settings()) {
        int t = f ? zero_text_of(*f) : 0;
        const uint8_t* entry = settings + ls::zero_texts + 16 * t + which;
        int i = 0;
        for (; i < zero_text_max && entry[i]; ++i) stored[i] = static_cast<char>(entry[i]);
        stored[i] = 0;
    }
    if (std::strcmp(stored, "0") != 0) return stored;
    // Zero as "%.*f" writes it.
    int decimals = f ? decimals_of(*f) : 0;
    if (decimals > 8) decimals = 0;
    std::string zero = "0";
    if (decimals > 0) zero += "." + std::string(static_cast<size_t>(decimals), '0');
    return zero;
}

// Whether the text reads as a number by parse_number; the entry flags are left cleared.
bool valid_number(const char* text) {
    parse_number(text, static_cast<int>(std::strlen(text)));
    bool valid = number_flags().valid;
    clear_entry_flags();
    return valid;
}

// Right-aligns in a print-text buffer; widths beyond the buffer leave the text as it is.
void right_align(char* text, int w) {
    if (w <= print_text_max) right_justify(text, w);
}

// Commas between the groups of three digits of a number's integer part.
void add_separators(char* text, int w, const field_def* f) {
    int len = static_cast<int>(std::strlen(text));
    double v = parse_number(text, len);
    entry_flags& flags = number_flags();
    bool valid = flags.valid, thousands = flags.thousands_given, sign = flags.sign_given;
    clear_entry_flags();
    if (!valid) return;

    char work[print_text_size];
    copy_text(work, text);
    if (thousands && f && f->width >= 1) {
        // Written out in full when that fits the field without "K": 12K becomes 12000.
        char full[number_width_max + 1];
        flags.sign_given = sign;
        format_number(v, full, f->width < number_width_max ? f->width : number_width_max, f->attr,
                      f->ftype);
        if (!std::strpbrk(full, "Kk*") && std::strlen(full) <= print_text_max)
            copy_text(work, full);
    }
    if (static_cast<int>(std::strlen(work)) > w || w < 1 || w > separator_width_max) return;

    trim_right(work);
    const char* p = skip_blanks(work);
    std::string result;
    if (*p == '-' || *p == '+') result += *p++;
    size_t digits = 0;
    while (p[digits] >= '0' && p[digits] <= '9') ++digits;
    for (size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) result += ',';
        result += p[i];
    }
    result += p + digits;
    if (static_cast<int>(result.size()) <= w && result.size() <= print_text_max)
        copy_text(text, result.c_str());
}

// Code 12 and 19: the print zero text stays as it is; anything else gets separators.
void thousands(char* out, int w, const field_def* f, bool right) {
    if (same_ignoring_case(skip_blanks(out),
                           skip_blanks(resolved_zero_text(f, zero_print).c_str())))
        return;
    add_separators(out, w, f);
    if (right)
        right_align(out, w);
    else
        std::memmove(out, skip_blanks(out), std::strlen(skip_blanks(out)) + 1);
}

// Code 13: a value that reads as the screen zero text becomes the print zero text.
void zero(char* out, int w, const field_def* f) {
    std::string screen_zero = resolved_zero_text(f, zero_screen);
    if (!same_ignoring_case(skip_blanks(out), skip_blanks(screen_zero.c_str()))) return;
    std::string print_zero = resolved_zero_text(f, zero_print);
    copy_text(out, skip_blanks(print_zero.c_str()));
    right_align(out, w);
}

// Code 14: "%" in place of the blank after the number's last character.
void percent(char* out) {
    int len = static_cast<int>(std::strlen(out));
    int last = len - 1;
    while (last >= 0 && out[last] == ' ') --last;
    if (last < 0 || !valid_number(out)) return;
    if (last == len - 1) {
        if (out[0] == ' ') {
            std::memmove(out, out + 1, static_cast<size_t>(len)); // the NUL comes along
            out[len - 1] = ' ';
            out[len] = 0;
            --last;
        } else if (len < print_text_max) {
            out[len] = ' ';
            out[len + 1] = 0;
        } else {
            return;
        }
    }
    out[last + 1] = '%';
}

// Code 15: "$" in place of the blank before the number's first character.
void dollar(char* out) {
    int len = static_cast<int>(std::strlen(out));
    int first = 0;
    while (first < len && out[first] == ' ') ++first;
    if (first == len || !valid_number(out)) return;
    if (first == 0) {
        if (len >= print_text_max) return;
        std::memmove(out + 1, out, static_cast<size_t>(len) + 1);
        out[0] = ' ';
        first = 1;
    }
    out[first - 1] = '$';
}

} // namespace

void formatit(const char* value, int code, int page, int entry, char* out) {
    copy_text(out, value ? value : "");
    if (out[0] == 0 && code != format_zero) return;
    entry_info e = entry_of(page, entry);
    int w = e.width;
    switch (code) {
    case format_centred: centre_text(out, w); break;
    case format_check:
        if (std::strcmp(out, "X") == 0) {
            out[0] = static_cast<char>(printer_config().pt.pt_num[0]);
            out[1] = 0;
        }
        break;
    case format_thousands: thousands(out, w, e.field, true); break;
    case format_zero: zero(out, w, e.field); break;
    case format_percent: percent(out); break;
    case format_dollar: dollar(out); break;
    case format_left: std::memmove(out, skip_blanks(out), std::strlen(skip_blanks(out)) + 1); break;
    case format_right:
        trim_right(out);
        right_align(out, w);
        break;
    case format_area: {
        const uint8_t* settings = launcher_settings();
        if (same_ignoring_case(out, "a"))
            copy_text(out, settings && settings[ls::all_capitals] ? "AREA" : "Area");
        centre_text(out, w);
        break;
    }
    case format_thousands_left: thousands(out, w, e.field, false); break;
    default: break;
    }
}
