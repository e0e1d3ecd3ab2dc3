// The cairo side of the PDF output: the surface writing into a file we hold (so that a
// failed write is noticed), the two font faces and their metrics, and text placed glyph by
// glyph on the character grid.
#include "pdf/pdf_document.h"

#include "platform/cp437.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <vector>

namespace pdf {
namespace {

// A monospaced family: the width of "0" measured in open() stands for the other characters too.
constexpr const char* font_family = "DejaVu Sans Mono";

// Cairo hands over the PDF piece by piece. After one failed write the later pieces are refused as
// well, and close() reports the failure from the flag.
cairo_status_t write_chunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* s = static_cast<pdf_document::sink*>(closure);
    if (s->failed || std::fwrite(data, 1, length, s->file) != length) {
        s->failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

std::string utf8_of(const uint8_t* bytes, int n) {
    std::string out;
    // A CP437 character takes at most three bytes in UTF-8, so the string does not have to grow in
    // the loop.
    out.reserve(static_cast<size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        const plat::utf8_glyph& g = plat::cp437_utf8[bytes[i]];
        out.append(g.bytes, g.size);
    }
    return out;
}

} // namespace

pdf_document::~pdf_document() {
    // The tests cover a document that was closed or whose open() failed part way. The file goes
    // last, because destroying an unfinished surface may still write through write_chunk().
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    if (regular_) cairo_font_face_destroy(regular_);
    if (bold_) cairo_font_face_destroy(bold_);
    if (sink_.file) std::fclose(sink_.file);
}

bool pdf_document::open(const std::string& path, paper size, const std::string& title,
                        std::string& error) {
    sink_.file = std::fopen(path.c_str(), "wb");
    if (!sink_.file) {
        error = "cannot write " + path;
        return false;
    }
    surface_ = cairo_pdf_surface_create_for_stream(write_chunk, &sink_, size.width, size.height);
    cr_ = cairo_create(surface_);
    // A surface that could not be made gives a context in an error state, so this one test covers
    // both calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cairo: ") + cairo_status_to_string(cairo_status(cr_));
        return false;
    }
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "kvtpdf");
    regular_ =
        cairo_toy_font_face_create(font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    bold_ =
        cairo_toy_font_face_create(font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);

    // Metrics of the face per point of size, measured at a large size for precision.
    cairo_set_font_face(cr_, regular_);
    // At size 1000 an advance of 602 gives 0.602 per point of size. A measure that is not positive
    // leaves the member's earlier value, since select() divides by these numbers.
    cairo_set_font_size(cr_, 1000);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, "0", &te);
    if (te.x_advance > 0) unit_advance_ = te.x_advance / 1000;
    if (fe.ascent > 0) unit_ascent_ = fe.ascent / 1000;
    if (fe.descent > 0) unit_descent_ = fe.descent / 1000;
    return true;
}

void pdf_document::fill(double x, double y, double w, double h, rgb c) {
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
    // The drawing methods set this mark so that close() knows the last page still has to be put
    // out.
    page_used_ = true;
}

void pdf_document::line(double x0, double y0, double x1, double y1, double width, rgb c) {
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
    page_used_ = true;
}

void pdf_document::outline(double x, double y, double w, double h, double width, rgb c) {
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_set_line_width(cr_, width);
    // A stroke is centred on its path, so a frame of width 1 reaches half a point outside the
    // rectangle and half a point inside.
    cairo_rectangle(cr_, x, y, w, h);
    cairo_stroke(cr_);
    page_used_ = true;
}

void pdf_document::select(const cell_shape& cell, bool bold) {
    cairo_set_font_face(cr_, bold ? bold_ : regular_);
    // Makes the font's advance equal the cell's: a cell 7.2 points wide and a unit advance of 0.6
    // give a scale of 12.
    const double sx = cell.advance / unit_advance_;
    // The font's line fills the cell: stretched for screen pictures, so that box lines of
    // neighbouring rows join; squeezed for printed text set closer than the font's own line,
    // so that the lines do not run into each other.
    const double fill = cell.height / (unit_ascent_ + unit_descent_);
    // With sx 12, a cell 12 points high and a font line of 1.2 per point, `fill` is 10. A
    // stretched cell takes the larger, 12, and printed text the smaller, 10.
    const double sy = cell.stretch ? std::max(sx, fill) : std::min(sx, fill);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sx, sy);
    // The matrix stands in for a font size, as the width and height need different scales.
    cairo_set_font_matrix(cr_, &m);
}

void pdf_document::text(double x, double top, const uint8_t* bytes, int n, const cell_shape& cell,
                        rgb colour, bool bold) {
    // An empty run leaves the page unmarked, so it does not by itself cause a page to be put out.
    if (n <= 0) return;
    select(cell, bold);
    cairo_matrix_t m;
    cairo_get_font_matrix(cr_, &m);
    const double sy = m.yy;
    // Centres the font's line in the cell, then goes down by the ascent. With a height of 12,
    // ascent 0.9, descent 0.3 and sy 8, the line is 9.6 high, 1.2 is left above it, and the
    // baseline is 8.4 below `top`.
    const double baseline =
        top + (cell.height - (unit_ascent_ + unit_descent_) * sy) / 2 + unit_ascent_ * sy;
    const std::string utf8 = utf8_of(bytes, n);
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);

    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    // The clusters tie the glyphs to their UTF-8 bytes, which lets the text in the PDF be searched
    // and copied.
    cairo_status_t st = cairo_scaled_font_text_to_glyphs(
        cairo_get_scaled_font(cr_), x, baseline, utf8.data(), static_cast<int>(utf8.size()),
        &glyphs, &glyph_count, &clusters, &cluster_count, &flags);
    // Glyph `i` can be placed in column `i` only if there is exactly one for each byte; a font
    // that joins or splits characters would shift the rest of the line.
    if (st == CAIRO_STATUS_SUCCESS && glyph_count == n) {
        // One glyph per byte: each exactly on its cell, whatever the font's own advance.
        for (int i = 0; i < n; ++i) {
            glyphs[i].x = x + i * cell.advance;
            glyphs[i].y = baseline;
        }
        cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count,
                               clusters, cluster_count, flags);
    } else {
        for (int i = 0; i < n; ++i) {
            const plat::utf8_glyph& g = plat::cp437_utf8[bytes[i]];
            const std::string one(g.bytes, g.size);
            // Otherwise each character is drawn on its own from its cell's left edge, so the
            // columns still line up.
            cairo_move_to(cr_, x + i * cell.advance, baseline);
            cairo_show_text(cr_, one.c_str());
        }
    }
    if (glyphs) cairo_glyph_free(glyphs);
    if (clusters) cairo_text_cluster_free(clusters);
    page_used_ = true;
}

void pdf_document::caption(double x, double baseline, const std::string& utf8, double size,
                           rgb colour, bool right) {
    cairo_set_font_face(cr_, regular_);
    // Replaces the matrix left by select(). This does not disturb text(), which selects its font
    // anew on each call.
    cairo_set_font_size(cr_, size);
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    // For right-aligned text `x` is the right edge: a caption 40 points wide at 500 starts at 460.
    if (right) {
        cairo_text_extents_t te;
        cairo_text_extents(cr_, utf8.c_str(), &te);
        x -= te.x_advance;
    }
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, utf8.c_str());
    page_used_ = true;
}

// Puts the page out even when it is blank. Clearing the mark keeps close() from adding an empty
// page after it.
void pdf_document::end_page() {
    cairo_show_page(cr_);
    ++pages_;
    page_used_ = false;
}

bool pdf_document::close(std::string& error) {
    if (page_used_) end_page();
    cairo_destroy(cr_);
    cr_ = nullptr;
    // Finishing writes the rest of the PDF through write_chunk(), so the file must still be open,
    // and the status is read after this and before the surface is destroyed.
    cairo_surface_finish(surface_);
    cairo_status_t st = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // Flushing and closing are separate statements so that the file is closed even when the flush
    // fails. The pointers are cleared so that the destructor does not release them again.
    const bool flushed = std::fflush(sink_.file) == 0;
    const bool closed = std::fclose(sink_.file) == 0;
    sink_.file = nullptr;
    // Tested before cairo's own status, because a refused write also puts the surface into an
    // error state and this message says more.
    if (sink_.failed || !flushed || !closed) {
        error = "the PDF file could not be written (disk full?)";
        return false;
    }
    if (st != CAIRO_STATUS_SUCCESS) {
        error = std::string("cairo: ") + cairo_status_to_string(st);
        return false;
    }
    return true;
}

void release_font_caches() {
    // Cairo goes first: its font caches hold fontconfig objects, which must be let go before
    // FcFini() ends that library.
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace pdf
