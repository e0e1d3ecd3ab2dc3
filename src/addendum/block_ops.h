// The marked block as lines of a section: the two ends put in order, the characters of each
// line that the block holds (what is highlighted, copied and written), a chain of new lines
// linked in at the cursor, the copy of the block at the cursor, and its deletion.
#pragma once
#include "addendum/block_descriptor.h"

#include <cstdint>

// A ruler line is held by a block as a whole or not at all; a mark on a ruler right of its
// first column stands at this column, after the ruler's last character.
inline constexpr int16_t ruler_mark_col = 78;

// Whether both ends are set (on lines of the pool).
bool block_ends_set(const block_descriptor& b);
// Whether line `n` is a line of section `section`.
bool line_in_section(int section, int16_t n);
// Whether both ends lie on lines of section `section` (the lines may have gone since they
// were marked: a block whose lines are gone is cleared).
bool block_in_section(int section, const block_descriptor& b);

// Puts the ends in order: the end line follows the begin line in the section (else the two
// ends are exchanged), and on one line the end column is not below the begin column. Nothing
// changes while an end is unset.
void order_block(block_descriptor& b);

// The columns of line `n` that the block holds, `from` to `to` inclusive (`to` may lie past the
// text). False when the line holds none of it. With the end unset (the begin just marked) the
// block runs to the section's end.
bool block_columns(const block_descriptor& b, int16_t n, int& from, int& to);

// A chain of new lines linked to each other and to no section.
struct line_chain {
    int16_t first = -1;
    int16_t last = -1;
};
// Frees every line of the chain.
void free_chain(line_chain& chain);

// What linking a chain in at the cursor did to the cursor's line: split at `col`, its text
// from there moved to line `rest`.
struct chain_split {
    int16_t line = -1;
    int col = 0;
    int16_t rest = -1; // -1: no split
};

// Links `chain` into `section` at line `line`, column `col`: at column 0 before the line, at
// or past the end of its text after it, inside the text between the line and a new line that
// takes the text from `col` on (with the line's flags, the paragraph end moving to it). A
// ruler line is never split: right of its first column counts as its end. A line next to a
// ruler gets the paragraph end. False (the chain untouched) when no line is free for a split.
bool link_chain_at(int section, int16_t line, int col, const line_chain& chain,
                   chain_split* split = nullptr);

// Copies the block to the cursor: false when an end is unset, the cursor is inside the block
// or the pool has too few free lines (nothing changes then). On success `b` designates the
// copy; `split` says whether the cursor's line was split for it.
bool copy_block(int section, block_descriptor& b, int16_t line, int col,
                chain_split* split = nullptr);

// The marked block `b` kept clear of its copy `copy` (for a move, which deletes `b` next): an
// end of `b` that lay on the split line at or after the split column now lies on the rest;
// a copy linked in right after the begin line (whose part of the block is empty, since the
// cursor stood past its text) moves the begin on to the line after the copy.
void follow_copy(block_descriptor& b, const chain_split& split, const block_descriptor& copy);

// Deletes the block. The cursor (`line`) leaves the block first, to column 0 of the nearest
// line that stays; a section left without lines gets one empty line. `b` is cleared. Answers
// how many lines the cursor moved up.
int delete_block(int section, block_descriptor& b, int16_t& line);
