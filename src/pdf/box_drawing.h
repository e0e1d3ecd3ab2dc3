// The line-drawing and block characters of code page 437 drawn as lines and rectangles that
// fill their cells exactly, so that frames join without gaps or steps at any size.
#pragma once
#include "pdf/pdf_document.h"

#include <cstdint>

namespace pdf {

// Whether `ch` is one of the characters draw_box_char draws (0xB0-0xB2, 0xB3-0xDA,
// 0xDB-0xDF).
bool is_box_char(uint8_t ch);

// Draws `ch` into the cell (x, y, w, h) in `ink` (shades mix `ink` into `paper`).
void draw_box_char(pdf_document& doc, uint8_t ch, double x, double y, double w, double h, rgb ink,
                   rgb paper);

} // namespace pdf
