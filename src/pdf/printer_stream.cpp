// The plain printer: one pass over the job's bytes with the carriage position, the pitch,
// the line spacing and the print modes, collecting the characters of each page.
#include "pdf/printer_stream.h"

#include <cmath>

namespace pdf {
namespace {

constexpr uint8_t esc = 27;
constexpr double condensed_factor = 1.714; // 10 cpi becomes 17.14 cpi

struct printer {
    const printer_settings& s;
    std::vector<printed_page> pages;
    printed_page page;
    size_t line_start = 0; // first glyph of the current line in `page`
    double x = 0;          // carriage position from the left margin
    double y = 0;          // top of the current line from the top of the paper
    double cpi = 10;
    double lpi = 6;
    bool condensed = false;
    bool bold = false;
    bool underline = false;

    explicit printer(const printer_settings& settings) : s(settings) {
        reset();
        y = s.margin;
    }

    void reset() {
        cpi = s.cpi;
        lpi = s.lpi;
        condensed = bold = underline = false;
    }
    double advance() const { return 72.0 / (condensed ? cpi * condensed_factor : cpi); }
    double line_height() const { return 72.0 / lpi; }

    void end_page() {
        if (!page.glyphs.empty()) pages.push_back(std::move(page));
        page = printed_page{};
        line_start = 0;
        x = 0;
        y = s.margin;
    }
    void line_feed() {
        x = 0;
        y += line_height();
        line_start = page.glyphs.size();
        if (y + line_height() > s.size.height - s.margin) end_page();
    }
    void print(uint8_t ch) {
        const double a = advance();
        const double left = s.margin + x;
        x += a;
        if (left + a > s.size.width + 0.01) return; // past the edge of the paper
        // Overstriking a character already on the line at this place.
        for (size_t i = page.glyphs.size(); i > line_start; --i) {
            printed_glyph& g = page.glyphs[i - 1];
            if (std::fabs(g.x - left) > 0.01 || std::fabs(g.y - y) > 0.01) continue;
            if (g.ch == ch) {
                g.bold = true;
                return;
            }
            if (ch == '_') {
                g.underline = true;
                return;
            }
            if (g.ch == '_') {
                g.ch = ch;
                g.bold = g.bold || bold;
                g.underline = true;
                return;
            }
            break; // another character: both are printed, one over the other
        }
        page.glyphs.push_back({left, y, a, line_height(), ch, bold, underline});
    }
    // ESC and the byte after it.
    void escape(uint8_t code, const uint8_t* next, const uint8_t* end, size_t& used) {
        switch (code) {
        case '@': reset(); break;
        case 'E': bold = true; break;
        case 'F': bold = false; break;
        case '0': lpi = 8; break;
        case '2': lpi = 6; break;
        case 'P': cpi = 10; break;
        case 'M': cpi = 12; break;
        case 'g': cpi = 15; break;
        case 15: condensed = true; break;
        case '-':
            if (next < end) {
                underline = *next == 1 || *next == '1';
                used = 1;
            }
            break;
        default: break;
        }
    }

    void run(const uint8_t* data, size_t n) {
        const uint8_t* end = data + n;
        for (const uint8_t* p = data; p < end; ++p) {
            const uint8_t c = *p;
            switch (c) {
            case '\r': x = 0; break;
            case '\n': line_feed(); break;
            case '\f':
                if (!page.glyphs.empty()) end_page();
                break;
            case '\b': x = std::fmax(0.0, x - advance()); break;
            case '\t': {
                const double a = advance();
                const long column = std::lround(std::floor(x / a + 0.001));
                x = static_cast<double>((column / 8 + 1) * 8) * a;
                break;
            }
            case 15: condensed = true; break;
            case 18: condensed = false; break;
            case esc:
                if (p + 1 < end) {
                    size_t used = 0;
                    escape(p[1], p + 2, end, used);
                    p += 1 + used;
                }
                break;
            case ' ':
            case 0xFF: x += advance(); break;
            default:
                if (c >= 32 && c != 127) print(c);
                break;
            }
        }
        end_page();
    }
};

} // namespace

std::vector<printed_page> lay_out_print(const uint8_t* data, size_t n, const printer_settings& s) {
    printer p(s);
    p.run(data, n);
    return std::move(p.pages);
}

} // namespace pdf
