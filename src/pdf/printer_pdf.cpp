// Writing laid-out printer pages through the PDF document: runs of neighbouring characters
// of one kind as one text each, underlines as lines.
#include "pdf/printer_pdf.h"

#include "pdf/pdf_document.h"

#include <cmath>

namespace pdf {
namespace {

constexpr rgb ink{0, 0, 0};

// True when b starts where a ends and shares its row, cell size and weight; the 0.01 absorbs
// rounding. At 10 cpi a cell is 7.2 points wide, so a at 36 is continued by b at 43.2, while a
// blank between them leaves b at 50.4 and ends the run.
bool continues(const printed_glyph& a, const printed_glyph& b) {
    return b.y == a.y && b.advance == a.advance && b.height == a.height && b.bold == a.bold &&
           std::fabs(b.x - (a.x + a.advance)) < 0.01;
}

void draw_page(pdf_document& doc, const printed_page& page) {
    const std::vector<printed_glyph>& g = page.glyphs;
    std::vector<uint8_t> run;
    for (size_t i = 0; i < g.size();) {
        size_t j = i + 1;
        while (j < g.size() && continues(g[j - 1], g[j])) ++j;
        run.clear();
        for (size_t k = i; k < j; ++k) run.push_back(g[k].ch);
        doc.text(g[i].x, g[i].y, run.data(), static_cast<int>(run.size()),
                 cell_shape{g[i].advance, g[i].height, false}, ink, g[i].bold);
        i = j;
    }
    // Underlines are a separate pass because they may change inside a run. In a 12 point high cell
    // the line lies 10.32 points below the top and is 0.72 thick.
    for (const printed_glyph& c : g)
        if (c.underline) {
            const double y = c.y + c.height * 0.86;
            doc.line(c.x, y, c.x + c.advance, y, c.height * 0.06, ink);
        }
}

} // namespace

int print_to_pdf(const uint8_t* data, size_t n, const printer_settings& s, const std::string& path,
                 std::string& error) {
    const std::vector<printed_page> pages = lay_out_print(data, n, s);
    // Must come before open, which would create the file.
    if (pages.empty()) return 0;
    pdf_document doc;
    if (!doc.open(path, s.size, "Printed pages", error)) return -1;
    for (const printed_page& p : pages) {
        draw_page(doc, p);
        doc.end_page();
    }
    if (!doc.close(error)) return -1;
    return static_cast<int>(pages.size());
}

} // namespace pdf
