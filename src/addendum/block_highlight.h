// The highlight of the marked block: while a block is shown, its characters on a text row are
// drawn in colour index 9 instead of 7.
#pragma once
#include "common/colours.h"

#include <cstdint>

inline constexpr int block_colour = colour_message;

// Line `n`, drawn on text row `row`: the characters the shown block holds, in the block's
// colour. Nothing while no block is shown.
void draw_block_highlight(int row, int16_t n);
