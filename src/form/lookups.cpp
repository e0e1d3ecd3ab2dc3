// Lookups in the screen table by letter and screen number, by field id and by value index.
#include "form/lookups.h"

#include <cstdio>

// Translates between the ways to name a field: its text id, its screen and field number, and its
// index among all values. find_field parses an id and uses screen_index to turn letter and screen
// number into a table position; value_index and value_field convert to and from the value index.
// Numbers in ids start at 1, table positions at 0.
int screen_index(char letter, int number) {
    if (number < 1) return -1;
    const screen_def* screens = screen_table();
    for (int s = 0; s < screen_count; ++s)
        if (screens[s].letter == letter && --number == 0) return s;
    return -1;
}

screen_def* screen_entry(char letter, int number) {
    int s = screen_index(letter, number);
    return s < 0 ? nullptr : &screen_table()[s];
}

namespace {
// Reads a positive decimal number of at most three digits; answers the position after it.
const char* read_count(const char* p, int& n) {
    n = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 3) {
        n = n * 10 + (*p++ - '0');
        ++digits;
    }
    // A fourth digit is refused instead of being left for the caller, so "1234" fails as a whole.
    return digits == 0 || (*p >= '0' && *p <= '9') ? nullptr : p;
}
} // namespace

field_def* find_field(const char* id, int* screen, int* number) {
    if (!id || id[0] < 'A' || id[0] > 'H' || id[1] != '-') return nullptr;
    int sn = 0, fn = 0;
    const char* p = read_count(id + 2, sn);
    if (!p || *p != '-') return nullptr;
    p = read_count(p + 1, fn);
    if (!p || *p != 0) return nullptr;
    int s = screen_index(id[0], sn);
    if (s < 0 || fn < 1 || fn > field_count(s)) return nullptr;
    // The outputs are written only on success; after a null answer they keep the caller's values.
    if (screen) *screen = s;
    if (number) *number = fn;
    return &screen_table()[s].fields[fn - 1];
}

int value_index(int screen, int number) {
    if (screen < 0 || screen >= screen_count || number < 1 || number > field_count(screen))
        return -1;
    return first_value(screen) + number - 1;
}

int value_index(const char* id) {
    int s = 0, n = 0;
    return find_field(id, &s, &n) ? value_index(s, n) : -1;
}

field_def* value_field(int index) {
    if (index < 0) return nullptr;
    for (int s = 0; s < screen_count; ++s) {
        int n = field_count(s);
        // What is left of index is the position within this screen. If the first screen had 10
        // fields, index 12 would become 2, the second screen's third field.
        if (index < n) return &screen_table()[s].fields[index];
        index -= n;
    }
    return nullptr;
}

void field_id(int screen, int number, char* out, size_t cap) {
    if (cap == 0) return;
    out[0] = 0;
    if (value_index(screen, number) < 0) return;
    int n = std::snprintf(out, cap, "%c-%d-%d", screen_table()[screen].letter,
                          screen_number(screen), number);
    // A cut id could name a different field, such as "B-1-1" for "B-1-12", so it is emptied
    // instead.
    if (n < 0 || static_cast<size_t>(n) >= cap) out[0] = 0;
}
