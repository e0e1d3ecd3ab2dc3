// The token compiler of the line language: number tokens (decimal, or hexadecimal with an H
// or an X), character tokens between single quotes and string tokens between double quotes,
// compiled into the byte strings of A, C, P and X lines and the joined strings of I and J.
#include "print/pak_lines.h"

#include <cctype>

namespace {

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

long read_number_token(pak_reader& r, const char*& p) {
    const char* start = p;
    bool hex = false;
    for (; *p && *p != ' '; ++p) {
        char c = upper(*p);
        if (c == 'H' || c == 'X')
            hex = true;
        else if (!is_digit(c) && (c < 'A' || c > 'F'))
            errmsg(syntax_bad, r);
    }
    long value = 0;
    for (const char* q = start; q < p; ++q) {
        char c = upper(*q);
        if (c == 'H') continue;
        int d = c == 'X' ? 0 : is_digit(c) ? c - '0' : c - 'A' + 10;
        if (!hex && d > 9) break; // decimal up to the first letter: "1B" reads 1
        value = (value * (hex ? 16 : 10) + d) & 0xFFFFF;
    }
    return value;
}

int compile_tokens(pak_reader& r, int type, const char* p, char* out, int cap) {
    const bool strings_only = type == 'I' || type == 'J';
    int n = 0;
    bool ended = false; // a byte 0 ends the stored text
    bool first = true;
    auto put = [&](char c) {
        if (ended || n >= cap - 1) return;
        if (c == '\0') {
            ended = true;
            return;
        }
        out[n++] = c;
    };
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (*p == '"') {
            if (strings_only && !first) put(string_separator);
            ++p;
            for (;;) {
                if (*p == '\0') errmsg(premature_end_of_line, r);
                if (*p == '"') {
                    if (p[1] != '"') break;
                    ++p;
                }
                put(*p++);
            }
            ++p;
        } else if (strings_only) {
            errmsg(token_type_conflict, r);
        } else if (is_digit(*p)) {
            long v = read_number_token(r, p);
            // In an X line the exit code 0 must survive the zero-terminated text.
            if (type == 'X' && (v & 0xFF) == 0) v = 255;
            put(static_cast<char>(v & 0xFF));
        } else if (*p == '\'') {
            if (p[1] == '\0') errmsg(premature_end_of_line, r);
            if (p[2] != '\'') errmsg(syntax_bad, r);
            put(p[1]);
            p += 3;
        } else {
            errmsg(syntax_bad, r);
        }
        first = false;
    }
    out[n] = '\0';
    return n;
}
