// Conversion of older stored files while they are read: the conversion tables (rows of
// version, position, count) and the insertion list built from them, which says where a
// reader puts empty values that the older file did not have.
#pragma once
#include <cstdint>

// A row: a file of `version` gets `count` empty values inserted before the value at
// `position` (counted in that version's own numbering). A row of version 0 ends a table.
struct conversion_row {
    uint16_t version;
    uint16_t position;
    uint16_t count;
};

// The report file's table: a version-4 file lacks the twenty values of the custom screen.
extern const conversion_row report_conversion[];
// The addendum file's table: empty.
extern const conversion_row addendum_conversion[];

// A node of the insertion list: `count` empty values go before value `position` of the
// current numbering. Sorted by position.
struct insert_node {
    int position;
    int count;
    insert_node* next;
};

// The insertion list that turns a file of `old_version` into one of `new_version`, or null
// when the table has no row for `old_version` (also when nothing is to be inserted) or
// memory runs out. Free it with free_insert_list.
insert_node* build_insert_list(int old_version, int new_version, const conversion_row* table);
void free_insert_list(insert_node*& list);

// Consumes one step of reading value (or section) `counter`: when the first node's
// position is not above `counter`, one of its values is inserted here (the node counts down
// and is dropped at 0) and the answer is true; otherwise the value comes from the file.
bool take_insertion(insert_node*& list, int counter);
