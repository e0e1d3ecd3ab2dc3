// Pages of the review copy: screen pictures cell by cell (backgrounds, then runs of text of
// one colour), and addendum text pages, with their headings and page numbers.
#include "pdf/form_pdf.h"

#include "pdf/box_drawing.h"
#include "pdf/pdf_document.h"
#include "platform/cp437.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr double margin = 36;       // all round, points
constexpr double heading_room = 24; // from the top margin to the first line of the page
constexpr double heading_size = 9;  // points
constexpr double text_advance = 6;  // addendum text: 12 characters per inch
constexpr double text_height = 12;  // and 6 lines per inch
constexpr rgb heading_ink{0.25, 0.25, 0.25};
constexpr rgb outline{0.6, 0.6, 0.6};

// Cells that hold no text: blanks, and the line and block characters drawn as shapes.
bool blank(uint8_t ch) {
    // Testing the Unicode value also catches codes other than 0x20 that map to a space.
    return plat::cp437_unicode[ch] == 0x20 || is_box_char(ch);
}

// Writes the pages in order. Each page begins with heading, which advances the number, and
// finishes with end_page. The total is printed on every page, so it must be known before the first
// one.
struct page_writer {
    pdf_document& doc;
    const form_layout& layout;
    const std::string& report;
    int total;
    int number = 0;

    void heading(const std::string& what) {
        ++number;
        // The heading's base is at 36 + 9 = 45 points, above the page body, which starts at 36 +
        // 24 = 60.
        const double base = margin + heading_size;
        doc.caption(margin, base, report + "  " + what, heading_size, heading_ink);
        doc.caption(layout.size.width - margin, base,
                    "page " + std::to_string(number) + " of " + std::to_string(total), heading_size,
                    heading_ink, true);
    }

    void screen(const screen_picture& p) {
        heading("screen " + p.id);
        // The columns share the width between the margins, and a cell is twice as high as wide. On
        // paper 612 points wide with 80 columns, w is 540 / 80 = 6.75 and the height 13.5.
        const double w = (layout.size.width - 2 * margin) / plat::screen_cols;
        const cell_shape cell{w, 2 * w, true};
        const double left = margin;
        const double top = margin + heading_room;
        // Each cell is two bytes, character then attribute, row after row. With 80 columns, row 1
        // column 2 has its character at byte 164 and its attribute at 165.
        auto attr_at = [&](int r, int c) { return p.cells[(r * plat::screen_cols + c) * 2 + 1]; };
        auto ch_at = [&](int r, int c) { return p.cells[(r * plat::screen_cols + c) * 2]; };
        // Backgrounds: runs of one colour per row.
        for (int r = 0; r < plat::screen_rows; ++r) {
            for (int c = 0; c < plat::screen_cols;) {
                cell_colours k = colours_of(attr_at(r, c), layout.screen_attr, layout.palette);
                int e = c + 1;
                // Only the paper colour is compared, so a change of text colour does not split a
                // background run.
                while (e < plat::screen_cols &&
                       colours_of(attr_at(r, e), layout.screen_attr, layout.palette).paper ==
                           k.paper)
                    ++e;
                // The extra 0.05 overlaps the neighbouring run and row, so no hairline shows
                // between them. All backgrounds are painted before any text, since later painting
                // in a PDF covers earlier painting.
                if (k.fill)
                    doc.fill(left + c * w, top + r * cell.height, (e - c) * w + 0.05,
                             cell.height + 0.05, k.paper);
                c = e;
            }
        }
        if (layout.palette == palette_kind::print)
            doc.outline(left, top, plat::screen_cols * w, plat::screen_rows * cell.height, 0.5,
                        outline);
        // Text: runs of visible characters of one ink, blanks inside a run included.
        std::vector<uint8_t> run;
        for (int r = 0; r < plat::screen_rows; ++r) {
            for (int c = 0; c < plat::screen_cols;) {
                cell_colours k = colours_of(attr_at(r, c), layout.screen_attr, layout.palette);
                if (!k.visible || blank(ch_at(r, c))) {
                    ++c;
                    continue;
                }
                // Here e scans ahead while last remembers the latest character that shows, so
                // trailing blanks are dropped. For "AB  C" followed by blanks from column 0, last
                // ends at 4 and the run is five cells long. A showing character of another ink
                // ends the run.
                int e = c + 1, last = c;
                while (e < plat::screen_cols) {
                    cell_colours n = colours_of(attr_at(r, e), layout.screen_attr, layout.palette);
                    const bool shows = n.visible && !blank(ch_at(r, e));
                    if (shows && !(n.ink == k.ink)) break;
                    if (shows) last = e;
                    ++e;
                }
                run.clear();
                // Line and block characters inside a run become blanks, which keeps one byte per
                // cell and the later text in its column; their shapes are drawn in the last pass.
                for (int i = c; i <= last; ++i)
                    run.push_back(blank(ch_at(r, i)) ? ' ' : ch_at(r, i));
                doc.text(left + c * w, top + r * cell.height, run.data(),
                         static_cast<int>(run.size()), cell, k.ink, false);
                // Continuing after last rather than at e is enough, because the blanks in between
                // are skipped at the top of the loop.
                c = last + 1;
            }
        }
        // Lines and blocks.
        for (int r = 0; r < plat::screen_rows; ++r)
            for (int c = 0; c < plat::screen_cols; ++c) {
                const uint8_t ch = ch_at(r, c);
                cell_colours k = colours_of(attr_at(r, c), layout.screen_attr, layout.palette);
                if (is_box_char(ch) && k.visible)
                    draw_box_char(doc, ch, left + c * w, top + r * cell.height, w, cell.height,
                                  k.ink, k.paper);
            }
        doc.end_page();
    }

    // The index i runs on from page to page while n starts again on each. The loop tests at its
    // end, so a section without lines still gets one headed page, as pages_of counts it. It needs
    // per_page of at least 1, since i advances only in the inner loop.
    void section(const section_text& s, int per_page) {
        const cell_shape cell{text_advance, text_height, false};
        size_t i = 0;
        bool first = true;
        do {
            heading("addendum " + s.name + ": " + s.title + (first ? "" : " (continued)"));
            first = false;
            double top = margin + heading_room;
            for (int n = 0; n < per_page && i < s.lines.size(); ++n, ++i) {
                const std::string& l = s.lines[i];
                doc.text(margin, top, reinterpret_cast<const uint8_t*>(l.data()),
                         static_cast<int>(l.size()), cell, rgb{0, 0, 0}, false);
                top += text_height;
            }
            doc.end_page();
        } while (i < s.lines.size());
    }
};

int pages_of(const section_text& s, int per_page) {
    // Rounds up: with 58 lines per page, 116 lines give 2 pages and 117 give (117 + 57) / 58 = 3.
    // An empty section counts as 1. This must agree with the paging in section, or the "of" number
    // in the headings would be wrong.
    return std::max(1, static_cast<int>((s.lines.size() + per_page - 1) / per_page));
}

} // namespace

int addendum_lines_per_page(paper size) {
    // For paper 792 points high this is (792 - 72 - 24) / 12 = 58; a part of a line is dropped.
    return static_cast<int>((size.height - 2 * margin - heading_room) / text_height);
}

int form_to_pdf(const std::string& report_name, const std::vector<screen_picture>& screens,
                const std::vector<section_text>& sections, const form_layout& layout,
                const std::string& path, std::string& error) {
    const int per_page = addendum_lines_per_page(layout.size);
    // One page per screen plus the pages of each section, summed before anything is written
    // because the first heading already shows it.
    int total = static_cast<int>(screens.size());
    for (const section_text& s : sections) total += pages_of(s, per_page);
    pdf_document doc;
    if (!doc.open(path, layout.size, report_name, error)) return -1;
    page_writer w{doc, layout, report_name, total};
    for (const screen_picture& p : screens) w.screen(p);
    for (const section_text& s : sections) w.section(s, per_page);
    // The page count is answered only once the document has closed successfully; a failure here
    // gives -1 even though all pages were drawn.
    if (!doc.close(error)) return -1;
    return doc.pages();
}

} // namespace pdf
