// The form's field groups: F-1-2 holds the client block of six fields, F-1-3 the four lines
// of its address, A-1-5 and D-1-4 two fields each; the first entry names a screen letter
// this form does not have.
#include "documents/field_groups.h"

#include "form/lookups.h"

const field_group field_groups[field_group_entries] = {
    {'!', 0, 3, 4}, {'A', 0, 4, 2}, {'D', 0, 3, 2}, {'F', 0, 1, 6}, {'F', 0, 2, 4}, {0, 0, 0, 0},
};

int group_size(const char* id) {
    int screen = 0, number = 0;
    if (!find_field(id, &screen, &number)) return 0;
    const char letter = screen_table()[screen].letter;
    const int within = screen_number(screen) - 1;
    for (const field_group& g : field_groups) {
        if (g.letter == 0) break;
        if (g.letter == letter && g.screen == within && g.index == number - 1) return g.count;
    }
    return 1;
}
