// Print texts of page map entries: the format codes that turn a value into the text printed
// for it (centred, check mark, thousands separators, zero text, percent and dollar signs,
// alignment), for an entry of a page map whose width and field they take.
#pragma once

inline constexpr int print_text_max = 102;                 // longest print text
inline constexpr int print_text_size = print_text_max + 1; // its work buffers

enum format_code : int {
    format_centred = 10,
    format_check = 11,         // "X" becomes the printer's check-mark character
    format_thousands = 12,     // separators, right-aligned
    format_zero = 13,          // zero becomes the print zero text
    format_percent = 14,       // "%" after the number
    format_dollar = 15,        // "$" before the number
    format_left = 16,          // leading blanks removed
    format_right = 17,         // trailing white space removed, right-aligned
    format_area = 18,          // "a" becomes "Area", centred
    format_thousands_left = 19 // separators, leading blanks removed
};

// The print text of `value` under format `code` for entry `entry` of page map `page`, written
// into `out` (print_text_size bytes). A value is taken up to its first 102 characters. Any
// code that is not one of the above leaves the text as it is; so does an entry that the page
// has not.
void formatit(const char* value, int code, int page, int entry, char* out);
