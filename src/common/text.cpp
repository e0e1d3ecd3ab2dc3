// Character classes (ASCII only, whatever the byte's high bits) and small text operations.
#include "common/text.h"

#include <cstring>

// The comparison uses all 16 bits, so a key value like 0x0161 passes unchanged, while 'a' (97)
// becomes 65.
uint16_t to_upper(uint16_t c) {
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}
uint16_t to_lower(uint16_t c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}
int is_printable(uint16_t c) {
    return c >= 32 && c <= 126;
}
int is_letter(uint16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
int is_digit(uint16_t c) {
    return c >= '0' && c <= '9';
}
int is_ascii(uint16_t c) {
    return c <= 127;
}
int is_blank(uint16_t c) {
    return c == '\t' || c == '\n' || c == ' ';
}

// The closing NUL is not a blank, so an all-blank text yields a pointer to its end.
const char* skip_blanks(const char* text) {
    while (is_blank(static_cast<uint8_t>(*text))) ++text;
    return text;
}

char* skip_blanks(char* text) {
    // The cast to const selects the other overload; without it this one would call itself
    // endlessly.
    return const_cast<char*>(skip_blanks(static_cast<const char*>(text)));
}

void trim_right(char* text) {
    size_t n = std::strlen(text);
    while (n > 0 && (is_blank(static_cast<uint8_t>(text[n - 1])) || text[n - 1] == '\r')) --n;
    // An all-blank text brings n down to 0 and becomes empty.
    text[n] = 0;
}

size_t far_text_length(const char* text) {
    return std::strlen(text);
}

char* copy_far_text(char* dst, size_t cap, const char* src) {
    // With cap 0 even the NUL has no room, and cap - 1 would wrap round.
    if (cap == 0) return dst;
    size_t n = std::strlen(src);
    // With cap 4, "ABCDEF" becomes "ABC" and its NUL.
    if (n > cap - 1) n = cap - 1;
    std::memcpy(dst, src, n);
    dst[n] = 0;
    return dst;
}

char* copy_text_to_far(char* dst, size_t cap, const char* src) {
    return copy_far_text(dst, cap, src);
}
