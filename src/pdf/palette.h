// Colours of screen cells on paper: the 16 PC colours as the screen shows them, or a print
// palette (white paper, dark inks) for a clean review copy.
#pragma once
#include "pdf/pdf_document.h"

#include <cstdint>

namespace pdf {

enum class palette_kind { print, screen };

// PC colour 0-15 as the colour screen shows it.
rgb pc_colour(int n);

struct cell_colours {
    rgb ink;
    bool fill; // the background needs painting
    rgb paper;
    bool visible; // the character shows (ink differs from its background)
};

// The colours of a cell of attribute `attr` (low nibble foreground, bits 4-6 background;
// blink is shown steady). `screen_attr` is the attribute of the cleared screen: in the
// print palette its background is the white paper, other backgrounds are light tints.
cell_colours colours_of(uint8_t attr, uint8_t screen_attr, palette_kind kind);

} // namespace pdf
