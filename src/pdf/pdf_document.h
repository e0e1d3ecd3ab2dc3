// A PDF file written through cairo: pages of one paper size, filled rectangles, lines, and
// code page 437 text in DejaVu Sans Mono laid exactly on a character grid. The text is real
// text in the PDF (searchable, and read back by pdftotext), each byte as its Unicode glyph.
#pragma once
#include "pdf/printer_stream.h"

#include <cstdint>
#include <cstdio>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace pdf {

struct rgb {
    double r, g, b;
    bool operator==(const rgb&) const = default;
};

// How characters fill their cells: `advance` wide and `height` high (points). With
// `stretch` the glyphs are scaled up vertically until the font's line fills the cell, so box
// lines of neighbouring rows join (screen pictures); otherwise they keep their proportions
// unless the cell is lower than the font's line, and then are made lower to fit it (printed
// text at close line spacing).
struct cell_shape {
    double advance;
    double height;
    bool stretch;
};

class pdf_document {
  public:
    pdf_document() = default;
    ~pdf_document();
    pdf_document(const pdf_document&) = delete;
    pdf_document& operator=(const pdf_document&) = delete;

    // Starts the document in the file `path` (created or truncated). Answers false with a
    // message.
    bool open(const std::string& path, paper size, const std::string& title, std::string& error);

    void fill(double x, double y, double w, double h, rgb colour);
    void line(double x0, double y0, double x1, double y1, double width, rgb colour);
    void outline(double x, double y, double w, double h, double width, rgb colour);
    // `n` bytes of code page 437 in the cells from (`x`, `top`) on, one cell each.
    void text(double x, double top, const uint8_t* bytes, int n, const cell_shape& cell, rgb colour,
              bool bold);
    // A line of UTF-8 text (headings, page numbers) in DejaVu Sans Mono at `size` points,
    // its baseline at `baseline`; `right` puts its end at `x` instead of its start.
    void caption(double x, double baseline, const std::string& utf8, double size, rgb colour,
                 bool right = false);
    void end_page();

    // Finishes the file. Answers false with a message when it could not be written whole.
    bool close(std::string& error);

    int pages() const { return pages_; }

  private:
    void select(const cell_shape& cell, bool bold);

  public:
    // Where cairo's output goes.
    struct sink {
        std::FILE* file = nullptr;
        bool failed = false;
    };

  private:
    sink sink_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
    // Font metrics per point of size: advance of a character, ascent, descent.
    double unit_advance_ = 0.6;
    double unit_ascent_ = 0.93;
    double unit_descent_ = 0.24;
    int pages_ = 0;
    bool page_used_ = false;
};

// Frees the font library's caches (at the end of the program, so that leak checkers see a
// clean exit).
void release_font_caches();

} // namespace pdf
