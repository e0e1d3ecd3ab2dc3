// Trimming of single values and cleaning of comma lists for the print and photo data files.
#include "print/list_clean.h"

namespace {

// Tidies text by finding index bounds and copying what lies between them, so the input stays
// unchanged. List cleaning strips both ends first, so a run of blanks and commas met later has an
// item after it.
bool blank_or_comma(char c) {
    return c == ' ' || c == ',';
}

} // namespace

std::string trim_value(const char* value) {
    if (value == nullptr) return {};
    std::string_view s(value);
    size_t b = s.find_first_not_of(" \t\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n\v\f");
    if (e == std::string_view::npos || e < b) return {};
    return std::string(s.substr(b, e + 1 - b));
}

std::string clean_list(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && blank_or_comma(text[b])) ++b;
    while (e > b && blank_or_comma(text[e - 1])) --e;
    std::string out;
    out.reserve(e - b);
    for (size_t i = b; i < e;) {
        if (text[i] != ',') {
            out += text[i++];
            continue;
        }
        // In "a, , b" the run starts at 1, last moves on to 3 and j stops at 5, so ", " is kept.
        size_t last = i, j = i + 1;
        for (; j < e && blank_or_comma(text[j]); ++j)
            if (text[j] == ',') last = j;
        out.append(text.substr(last, j - last));
        i = j;
    }
    return out;
}
