// The page image: the character picture of one printed page (85 rows of 105 bytes) that
// mappage builds from a page map and the report's values, with a line-end mark after the last
// used column of every row, and mapstring, the one writer into it.
#pragma once
#include "print/page_map.h"

#include <cstdint>

inline constexpr int page_rows = 85;     // rows 0 to 84; row 0 is never printed
inline constexpr int page_columns = 105; // columns 0 to 104; column 0 is never printed
inline constexpr int page_last_column = 103;
inline constexpr int map_last_column = 102; // mapstring writes no further
inline constexpr char line_end_mark = '\n';

struct page_engine_state {
    char page_image[page_rows][page_columns];
    // Column of each row's line-end mark (1 for an empty row); 0 for row 0.
    uint8_t line_end[page_rows] = {};
    // Last column mapstring wrote into, per row, since the image was made blank.
    uint8_t written_to[page_rows] = {};
    int current_page = 0; // the page mappage was last given
    int extra_margin = 0; // the P command's indent, for the next print_page only

    page_engine_state();
};

page_engine_state& page_engine();
// Tests: a blank image and no current page.
void reset_page_engine();

// Builds the page image of page `n` from its map and the values and makes it the current
// page. A page without a map gives the warning "mappage() page[%d] not defined" and a blank
// image.
void mappage(int n);
// Writes at most `flen` characters of `text` into the image from (row, col) on, stopping at
// the end of the text. A place outside the image (row not 0-84, column not 0-102, or
// col + flen - 1 past 102) ends the program: "mapstring(row=%d col=%d flen=%d)".
void mapstring(int row, int col, const char* text, int flen);
// Whether row r (1-84) holds anything.
inline bool row_used(const page_engine_state& p, int r) {
    return p.line_end[r] > 1;
}
