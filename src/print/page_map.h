// The page maps of the printed form: for each of 20 page slots a list of map entries that
// place a field's value at a row and columns of the page image. The form defines page 1, the
// first six screens (A-1 to D-1) on one printed page.
#pragma once
#include "form/form_tables.h"

#include <cstdint>

inline constexpr int page_slots = 20;

// Map entry formats: 0 place the value as it is, 1 not placed, 2 continuation line of the
// nearest earlier entry that is not one, 3 end of the list, 10 to 19 a format code.
enum map_format : uint8_t {
    map_plain = 0,
    map_skip = 1,
    map_continue = 2,
    map_end = 3,
};

// One map entry (`FFIELD`): page row 1 to 84, first and last column, format, and the field
// whose value is placed (none in continuation and end entries).
struct ffield {
    uint8_t row;
    uint8_t scol;
    uint8_t ecol;
    uint8_t format;
    field_def* field;
};

// Columns of an entry: ecol - scol + 1, or 0 for an entry whose columns run backwards.
inline int entry_width(const ffield& e) {
    return e.ecol >= e.scol ? e.ecol - e.scol + 1 : 0;
}

// The entries of page `n` (1 to 20) up to and including the end entry, or null when the slot
// is empty.
const ffield* page_map(int n);
