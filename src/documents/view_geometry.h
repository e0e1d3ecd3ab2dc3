// The geometry of the document and scrap lists: the window's width and place, the rows each
// entry takes, and how every string of an entry flows over its rows, all from the field
// whose documents are listed (its width, its layout, its group) and the row it stands on.
#pragma once
#include "documents/document_file.h"

// One string of an entry: it starts `row` rows below the entry's first row at the entry's
// text column, takes `first` characters on its first row and `next` on each further row,
// `rows` rows and at most `total` characters.
struct entry_part {
    int row = 0;
    int first = 0;
    int next = 0;
    int rows = 1;
    int total = 0;
};

struct view_geometry {
    int left = 0, top = 0, right = 0, bottom = 0; // the box
    int margin = 2;                               // rows from the box's top row to the first entry
    int rows = 1;                                 // rows per entry
    int per_page = 1;                             // entries per page
    int parts = 1;                                // strings shown per entry
    entry_part part[max_doc_strings];
    int capacity = 1; // the field's capacity (alphabetize compares this + 1 bytes)
};

inline constexpr int entry_number_col = 1; // window column of "%3d:"
inline constexpr int entry_text_col = 6;   // window column of the strings

// The list of the scraps, or of the documents of field `field` (a field id; a name that is
// no field, such as an addendum section without one, gets a one-row entry of 78), placed to
// keep `row` (the field's value row, or the addendum's current row) clear.
view_geometry list_geometry(bool scraps, const char* field, int row);
