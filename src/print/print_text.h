// Text helpers of the print program: filling, centring and right-justifying in place, searching
// for a text or the n-th character, control characters to spaces, single bits, file sizes.
#pragma once
#include <cstdint>

// Writes `ch` n times into `buf` and ends it with NUL.
void fill_text(char* buf, char ch, int n);
// Centres the text in a field of `width` (at most 100) in place: trailing blanks removed,
// leading blanks skipped, (width - length) / 2 spaces put in front. Empty texts and texts
// longer than the width are left alone. `text` must hold width + 1 bytes.
void centre_text(char* text, int width);
// Moves the text to the right end of a field of `width` in place, spaces on the left. Empty
// texts and texts at least as long as the width are left alone. `text` must hold width + 1.
void right_justify(char* text, int width);
// The first occurrence of `needle` in `text`, exactly or ignoring letter case; null if none.
const char* find_text(const char* text, const char* needle, bool ignore_case);
// Position of the n-th (1 = first) occurrence of `ch` in the text, or -1.
int find_nth_char(const char* text, char ch, int n);
// Tabs, carriage returns and line feeds become spaces; trailing blanks are removed.
void controls_to_spaces(char* text);
// 1 << n for n = 0 to 15, else 0.
uint16_t bit_of(int n);
// Size in bytes of the file named by a DOS path (from a directory search), or -1 when it is
// not found.
long file_size(const char* path);
