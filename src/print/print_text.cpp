// The print program's text helpers.
#include "print/print_text.h"

#include "common/text.h"
#include "platform/dos_files.h"

#include <cstring>

// Helpers that change or search NUL-terminated texts, plus a bit mask and a file size; they share
// no state, and those that write are not told the buffer's size, so the caller must provide room,
// for fill_text n + 1 bytes.
void fill_text(char* buf, char ch, int n) {
    if (n < 0) n = 0;
    std::memset(buf, ch, static_cast<size_t>(n));
    buf[n] = 0;
}

void centre_text(char* text, int width) {
    if (width > 100) return;
    trim_right(text);
    const char* start = skip_blanks(text);
    int len = static_cast<int>(std::strlen(start));
    if (len == 0 || len > width) return;
    int pad = (width - len) / 2;
    // The text moves with its NUL before the blanks are written, which could otherwise overwrite
    // it. "  AB" in width 8 has length 2 and gets 3 spaces in front.
    std::memmove(text + pad, start, static_cast<size_t>(len) + 1);
    std::memset(text, ' ', static_cast<size_t>(pad));
}

void right_justify(char* text, int width) {
    int len = static_cast<int>(std::strlen(text));
    if (len == 0 || len >= width) return;
    int pad = width - len;
    std::memmove(text + pad, text, static_cast<size_t>(len) + 1);
    std::memset(text, ' ', static_cast<size_t>(pad));
}

const char* find_text(const char* text, const char* needle, bool ignore_case) {
    if (!ignore_case) return std::strstr(text, needle);
    size_t n = std::strlen(needle);
    for (const char* p = text;; ++p) {
        size_t i = 0;
        // The NUL of text matches no needle character, so the comparison cannot run past the end.
        // An empty needle matches at once.
        while (i < n &&
               to_upper(static_cast<uint8_t>(p[i])) == to_upper(static_cast<uint8_t>(needle[i])))
            ++i;
        if (i == n) return p;
        if (!*p) return nullptr;
    }
}

int find_nth_char(const char* text, char ch, int n) {
    if (n < 1) return -1;
    // n counts down at each match: for the second comma of "a,b,c" the answer is 3.
    for (int i = 0; text[i]; ++i)
        if (text[i] == ch && --n == 0) return i;
    return -1;
}

void controls_to_spaces(char* text) {
    for (char* p = text; *p; ++p)
        if (*p == '\t' || *p == '\r' || *p == '\n') *p = ' ';
    trim_right(text);
}

uint16_t bit_of(int n) {
    return n >= 0 && n <= 15 ? static_cast<uint16_t>(1u << n) : uint16_t{0};
}

long file_size(const char* path) {
    plat::find_data fd;
    // Hidden and system files have a size too: the claim on a shared file hides it.
    if (plat::dos_find_first(path, plat::attr_hidden | plat::attr_system, fd) != plat::dos_ok)
        return -1;
    return static_cast<long>(fd.size);
}
