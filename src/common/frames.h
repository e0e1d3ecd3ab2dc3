// Line and box drawing with the single-line box characters of code page 437: frames,
// dividers with tee ends, and cleared boxes with a shadow and a centred title.
#pragma once
#include "common/screen.h"

#include <cstdint>

void draw_frame(const window_rect& r);
void draw_divider(const divider& d);
void draw_box(int left, int top, int right, int bottom, const char* title, int colour);

// The shadow attribute derived from attribute `a` (that of colour index 3).
uint8_t shadow_attribute(uint8_t a);
