// Numbers held as field texts: parse_number reads a text into a double and notes how it was
// written in the entry flags; format_number writes a double back into a field's width, the
// same way, and clears the flags.
#pragma once
#include <cstdint>

// How the last number was written. parse_number sets all four; format_number reads the first
// three and clears them before it returns.
struct entry_flags {
    bool sign_given = false;      // an explicit "+" or "-"
    bool thousands_given = false; // a "K" or "k" after the number
    bool trailing_text = false;   // something other than spaces after the number, within limit
    bool valid = false;           // every character one of "1234567890+-" or " .Kk"
};

// The run's entry flags. Callers that format a value they did not just parse clear them first
// or set sign_given themselves.
entry_flags& number_flags();
// Clears sign-given, thousands-given and trailing-text; valid is kept.
void clear_entry_flags();
// Tests: a fresh state, all four flags cleared.
void reset_number_state();

// Reads the number in `text`; characters at or beyond `limit` are not looked at for trailing
// text. Text that is not a number gives the value read so far and clears valid.
double parse_number(const char* text, int limit);

// Writes `v` into `out` (width + 1 bytes): at most `width` characters, right-aligned, fewer
// decimals or thousands with "K" when it does not fit, else `width` stars. The decimals code is
// the high nibble of `attr`, the zero-text index the high nibble of `type`.
void format_number(double v, char* out, int width, uint8_t attr, uint8_t type);

// Widest field format_number serves; wider widths are treated as this one.
inline constexpr int number_width_max = 255;
