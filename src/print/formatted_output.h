// Output helpers of the print program: formatted text at a screen position, text that leaves
// the hardware cursor on its first cell or just after it, and DOS standard output written as
// the C library's text mode writes it.
#pragma once

// Expands the format (at most 199 characters are kept) and writes it with put_text.
[[gnu::format(printf, 4, 5)]] void put_formatted(int row, int col, int colour, const char* format,
                                                 ...);
// Writes every character of the text as a cell and puts the hardware cursor on the first.
void put_text_with_cursor(int row, int col, const char* text, int colour);
// put_text, then the cursor just after the text when that column is still on the screen.
void put_text_then_cursor(int row, int col, const char* text, int colour);

// Writes the text to DOS standard output, every line feed as carriage return, line feed.
void put_stdout(const char* text);
