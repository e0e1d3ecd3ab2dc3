// What a plain printer makes of the bytes it receives: text laid out on pages at the printer's
// pitch and line spacing, split at form feeds and at the bottom of the paper.
//
// Bytes understood (everything else is dropped):
//   CR              back to the left margin
//   LF              next line, back to the left margin (the printer adds the carriage return)
//   FF              ends the page; on a page that holds nothing yet it is ignored, as page
//                   printers do, so a trailing form feed adds no empty page
//   BS              back one character (overstriking: the same character again prints it
//                   bold, an underscore underlines it)
//   HT              to the next multiple of 8 characters
//   SI, ESC SI      condensed print (17.14 characters per inch); DC2 ends it
//   ESC @           reset: pitch and line spacing of the settings, bold, underline, condensed off
//   ESC E, ESC F    bold on, off
//   ESC - n         underline on (n = 1 or '1'), off (n = 0 or '0')
//   ESC 0, ESC 2    8 or 6 lines per inch
//   ESC P, ESC M, ESC g   10, 12 or 15 characters per inch
//   ESC and any other byte: both dropped. Other control bytes (0-31, 127): dropped.
//   32-126 and 128-255 print as their code page 437 glyphs.
// A line that would reach below the bottom margin starts a new page, as a printer moves on to
// the next sheet.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pdf {

struct paper {
    double width;  // points (1/72 inch)
    double height; // points
};
inline constexpr paper letter_paper{612.0, 792.0};
inline constexpr paper a4_paper{595.276, 841.890};

struct printer_settings {
    double cpi = 10; // characters per inch after a reset
    double lpi = 6;  // lines per inch after a reset
    paper size = letter_paper;
    double margin = 36; // left, top and bottom margin in points
};

// One character on a page: its cell's left edge and top (points from the page's top left
// corner), its advance and height.
struct printed_glyph {
    double x;
    double y;
    double advance;
    double height;
    uint8_t ch;
    bool bold;
    bool underline;
};

struct printed_page {
    std::vector<printed_glyph> glyphs;
};

// Lays the whole of a print job out on pages. A job that prints nothing gives no page.
std::vector<printed_page> lay_out_print(const uint8_t* data, size_t n, const printer_settings& s);

} // namespace pdf
