// Character classes and the small text operations of the input code, on 16-bit key values
// and NUL-terminated texts.
#pragma once
#include <cstddef>
#include <cstdint>

uint16_t to_upper(uint16_t c);
uint16_t to_lower(uint16_t c);
int is_printable(uint16_t c);
int is_letter(uint16_t c);
int is_digit(uint16_t c);
int is_ascii(uint16_t c);
int is_blank(uint16_t c); // tab, line feed, space

// The first character that is not tab, line feed or space (a carriage return is kept).
const char* skip_blanks(const char* text);
char* skip_blanks(char* text);
// Removes trailing tabs, line feeds, carriage returns and spaces in place.
void trim_right(char* text);

size_t far_text_length(const char* text);
// Copies `src` into `dst` of `cap` bytes, cut to fit, always NUL-terminated; answers dst.
char* copy_far_text(char* dst, size_t cap, const char* src);
char* copy_text_to_far(char* dst, size_t cap, const char* src);
