// Formatted and cursor-placing screen output, and text-mode DOS standard output.
#include "print/formatted_output.h"

#include "common/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Offers two routes to the screen: cells at a given position, and a character stream through the
// standard output function held by screen(). The stream carries no position or colour.
void put_formatted(int row, int col, int colour, const char* format, ...) {
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    put_text(row, col, text, colour);
}

void put_text_with_cursor(int row, int col, const char* text, int colour) {
    for (int i = 0; text[i]; ++i) put_char_at(row, col + i, static_cast<uint8_t>(text[i]), colour);
    set_cursor(row, col);
}

void put_text_then_cursor(int row, int col, const char* text, int colour) {
    put_text(row, col, text, colour);
    // Column 79 is the last: five characters from column 75 give 80, and no cursor call is made.
    int after = col + static_cast<int>(std::strlen(text));
    if (after < 80) set_cursor(row, after);
}

void put_stdout(const char* text) {
    auto out = screen().standard_output;
    for (const char* p = text; *p; ++p) {
        // Only the carriage return is added here; the line feed itself follows in the common write
        // below.
        if (*p == '\n') out("\r", 1);
        out(p, 1);
    }
}
