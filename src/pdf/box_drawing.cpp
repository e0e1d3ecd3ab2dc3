// Line-drawing characters as arms from the cell's centre to its edges, single or double,
// with the ends of double lines placed so that corners, tees and crossings close as the PC
// font draws them; block and shade characters as filled rectangles.
#include "pdf/box_drawing.h"

namespace pdf {
namespace {

enum { up, down, left, right };

// Arms of 0xB3 to 0xDA: up, down, left, right; 0 none, 1 single, 2 double.
constexpr uint8_t arms[40][4] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, // B3 B4 B5 B6 B7
    {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, // B8 B9 BA BB BC
    {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, // BD BE BF C0 C1
    {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, // C2 C3 C4 C5 C6
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, // C7 C8 C9 CA CB
    {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1}, // CC CD CE CF D0
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, // D1 D2 D3 D4 D5
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1}, // D6 D7 D8 D9 DA
};

constexpr int opposite(int d) {
    return d ^ 1;
}
// The two sides of an arm: for a vertical arm left and right, for a horizontal one up and
// down; the first side is the one at the negative offset.
constexpr int side_of(int d, int n) {
    return d <= down ? (n == 0 ? left : right) : (n == 0 ? up : down);
}

rgb mix(rgb a, rgb b, double p) {
    return {a.r * p + b.r * (1 - p), a.g * p + b.g * (1 - p), a.b * p + b.b * (1 - p)};
}

struct cell_lines {
    pdf_document& doc;
    double x, y, w, h;
    rgb ink;
    double lw;  // line width
    double gap; // offset of each line of a double line from the centre line

    // A line of arm `d` at `offset` across the arm, from the cell edge to `e` past the
    // centre (negative: short of it), its near end covering half a line width more.
    void arm_line(int d, double offset, double e) {
        const double cx = x + w / 2, cy = y + h / 2;
        const double reach = e + lw / 2;
        switch (d) {
        case up: doc.line(cx + offset, y, cx + offset, cy + reach, lw, ink); break;
        case down: doc.line(cx + offset, y + h, cx + offset, cy - reach, lw, ink); break;
        case left: doc.line(x, cy + offset, cx + reach, cy + offset, lw, ink); break;
        default: doc.line(x + w, cy + offset, cx - reach, cy + offset, lw, ink); break;
        }
    }

    void draw(const uint8_t* a) {
        for (int d = up; d <= right; ++d) {
            const int s0 = side_of(d, 0), s1 = side_of(d, 1);
            if (a[d] == 1) {
                double e = 0;
                if (a[opposite(d)] == 0) {
                    if (a[s0] == 2 && a[s1] == 2)
                        e = -gap; // a tee onto a double line: stop at its near line
                    else if (a[s0] == 2 || a[s1] == 2)
                        e = gap; // a corner with a double line: reach its far line
                }
                arm_line(d, 0, e);
            } else if (a[d] == 2) {
                for (int n = 0; n < 2; ++n) {
                    const int side = n == 0 ? s0 : s1, other = n == 0 ? s1 : s0;
                    double e = 0;
                    if (a[side] == 2)
                        e = -gap; // leave the way open for the double line on this side
                    else if (a[side] == 0 && a[opposite(d)] == 0 && a[other] == 2)
                        e = gap; // the outer line of a double corner
                    arm_line(d, n == 0 ? -gap : gap, e);
                }
            }
        }
    }
};

} // namespace

bool is_box_char(uint8_t ch) {
    return ch >= 0xB0 && ch <= 0xDF;
}

void draw_box_char(pdf_document& doc, uint8_t ch, double x, double y, double w, double h, rgb ink,
                   rgb paper) {
    constexpr double seam = 0.05; // fills overlap their neighbours a little: no hairline gaps
    switch (ch) {
    case 0xB0: doc.fill(x, y, w + seam, h + seam, mix(ink, paper, 0.25)); return;
    case 0xB1: doc.fill(x, y, w + seam, h + seam, mix(ink, paper, 0.5)); return;
    case 0xB2: doc.fill(x, y, w + seam, h + seam, mix(ink, paper, 0.75)); return;
    case 0xDB: doc.fill(x, y, w + seam, h + seam, ink); return;
    case 0xDC: doc.fill(x, y + h / 2, w + seam, h / 2 + seam, ink); return;
    case 0xDD: doc.fill(x, y, w / 2, h + seam, ink); return;
    case 0xDE: doc.fill(x + w / 2, y, w / 2 + seam, h + seam, ink); return;
    case 0xDF: doc.fill(x, y, w + seam, h / 2, ink); return;
    default: break;
    }
    if (ch < 0xB3 || ch > 0xDA) return;
    cell_lines c{doc, x, y, w, h, ink, w * 0.11, w * 0.2};
    c.draw(arms[ch - 0xB3]);
}

} // namespace pdf
