// Field groups: consecutive fields that share one document, one string per field, named by
// their first field.
#pragma once
#include <cstdint>

struct field_group {
    char letter;     // screen letter; 0 ends the table
    uint16_t screen; // screen number within the letter, from 0
    uint16_t index;  // the first field's index on its screen, from 0
    uint16_t count;  // fields in the group
};

inline constexpr int field_group_entries = 8;
extern const field_group field_groups[field_group_entries];

// The number of fields whose values make up a document of field `id` ("F-1-2"): the group's
// count when the field starts a group, else 1 (0 for an id that names no field).
int group_size(const char* id);
