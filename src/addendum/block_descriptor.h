// The addendum editor's block descriptor: the two ends of the marked block and its display
// state. Word wrap clears it when a line holding one of the ends is split or deleted.
#pragma once
#include <cstdint>

struct block_descriptor {
    int16_t begin_line = -1; // -1: unset
    int16_t begin_col = -1;
    int16_t end_line = -1; // -1: unset
    int16_t end_col = -1;  // inclusive
    int state = 0;         // 0 no block shown, 1 begin marked, 2 both ends marked and shown
};

// Both ends unset; a block without ends cannot be shown.
inline void clear_block(block_descriptor& b) {
    b = block_descriptor{};
}
