// The print program's message boxes: warning, error and information boxes with word-wrapped
// text between columns 5 and 74 from row 10 down, and the box engine beneath them.
#pragma once

inline constexpr int box_top = 10;
inline constexpr int box_left = 5;
inline constexpr int box_right = 74;

// Warning box ("WARNING: " ...); returns after Enter or Ctrl-V.
[[gnu::format(printf, 1, 2)]] void warning(const char* format, ...);
// Error box ("ERROR: " ...); after Enter or Ctrl-V the program ends with code 0, no message.
[[gnu::format(printf, 1, 2)]] [[noreturn]] void error(const char* format, ...);
// Information box ("INFORMATIONAL: " ...); returns after Enter.
[[gnu::format(printf, 1, 2)]] void info(const char* format, ...);
// Error box with the text, ": " and the C library's message for the current error number;
// the text is shown as it stands, never expanded as a format.
[[noreturn]] void error_with_system_text(const char* text);

// Draws a framed box over rows top..bottom and columns left..right (saved and restored), the
// title on the top border, the footer on the bottom border and the text wrapped inside; waits
// for a key of `closing_keys` and answers it.
int message_box(const char* title, const char* text, const char* footer, int colour, int top,
                int bottom, int left, int right, const char* closing_keys);
// The number of lines (1 to 99) the text needs between columns left and right.
int count_wrapped_lines(const char* text, int left, int right);
