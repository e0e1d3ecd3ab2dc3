// The two palettes of the form pictures.
#include "pdf/palette.h"

namespace pdf {
namespace {

constexpr rgb byte_rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

constexpr rgb screen_colours[16] = {
    byte_rgb(0, 0, 0),     byte_rgb(0, 0, 170),    byte_rgb(0, 170, 0),    byte_rgb(0, 170, 170),
    byte_rgb(170, 0, 0),   byte_rgb(170, 0, 170),  byte_rgb(170, 85, 0),   byte_rgb(170, 170, 170),
    byte_rgb(85, 85, 85),  byte_rgb(85, 85, 255),  byte_rgb(85, 255, 85),  byte_rgb(85, 255, 255),
    byte_rgb(255, 85, 85), byte_rgb(255, 85, 255), byte_rgb(255, 255, 85), byte_rgb(255, 255, 255),
};

// Inks on white paper: each colour darkened until it reads well; white and yellow, the
// screen's brightest texts, become black and a dark gold.
constexpr rgb print_inks[16] = {
    byte_rgb(0, 0, 0),       byte_rgb(0, 0, 140),   byte_rgb(0, 110, 0),   byte_rgb(0, 100, 110),
    byte_rgb(150, 0, 0),     byte_rgb(120, 0, 120), byte_rgb(120, 70, 0),  byte_rgb(60, 60, 60),
    byte_rgb(110, 110, 110), byte_rgb(30, 60, 200), byte_rgb(0, 130, 0),   byte_rgb(0, 120, 140),
    byte_rgb(190, 30, 30),   byte_rgb(150, 0, 150), byte_rgb(130, 100, 0), byte_rgb(0, 0, 0),
};

// A light tint of a screen background colour (a quarter of the colour on white).
rgb tint(const rgb& c) {
    return {0.75 + c.r / 4, 0.75 + c.g / 4, 0.75 + c.b / 4};
}

} // namespace

rgb pc_colour(int n) {
    return screen_colours[n & 15];
}

cell_colours colours_of(uint8_t attr, uint8_t screen_attr, palette_kind kind) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    cell_colours c{};
    c.visible = fg != bg;
    if (kind == palette_kind::screen) {
        c.ink = screen_colours[fg];
        c.paper = screen_colours[bg];
        c.fill = true;
        return c;
    }
    c.ink = print_inks[fg];
    c.fill = bg != ((screen_attr >> 4) & 0x07);
    c.paper = c.fill ? tint(screen_colours[bg]) : rgb{1, 1, 1};
    return c;
}

} // namespace pdf
