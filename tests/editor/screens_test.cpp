// Every screen of the form drawn on its own: the form's name, the title line, the frame and
// its dividers where the form puts them, and every label and value position of the field
// table showing its label and its empty input space.
#include "editor/draw_page.h"
#include "editor_fixture.h"

namespace {

struct screen_picture {
    const char* name;
    const char* title;
    int title_col;
    int top, left, bottom, right;
};

const screen_picture pictures[screen_count] = {
    {"A-1", "*** SUBJECT ***", 32, 6, 15, 17, 64},
    {"B-1", "*** PER PLANS & SPECIFICATIONS ***", 23, 3, 0, 21, 79},
    {"B-2", "*** PER PLANS & SPECIFICATIONS ***", 23, 3, 0, 21, 79},
    {"C-1", "*** VALUATION SECTION ***", 27, 4, 0, 21, 79},
    {"C-2", "*** VALUATION SECTION ***", 27, 2, 0, 23, 79},
    {"D-1", "*** CERTIFICATION SECTION ***", 25, 5, 0, 20, 79},
    {"E-1", "*** Invoice ***", 32, 1, 0, 23, 79},
    {"F-1", "*** LETTER OF TRANSMITTAL ***", 25, 2, 0, 23, 79},
    {"G-1", "*** PAGE LAYOUT ***", 30, 1, 0, 23, 79},
    {"G-2", "*** PAGE LAYOUT ***", 30, 1, 0, 23, 79},
    {"G-3", "*** PAGE LAYOUT ***", 30, 1, 0, 23, 79},
    {"H-1", "*** Custom ***", 33, 2, 0, 23, 79},
};

using Screens = EditorTest;

TEST_F(Screens, TitlesAndFrames) {
    for (int s = 0; s < screen_count; ++s) {
        const screen_picture& p = pictures[s];
        SCOPED_TRACE(p.name);
        show(s);
        EXPECT_EQ("REINSPECTION FORM", text(0, 31, 17));
        EXPECT_EQ(p.title, text(1, p.title_col, static_cast<int>(std::strlen(p.title))));
        EXPECT_EQ(0, colour(1, p.title_col));
        EXPECT_EQ(218, ch(p.top, p.left));
        EXPECT_EQ(191, ch(p.top, p.right));
        EXPECT_EQ(192, ch(p.bottom, p.left));
        EXPECT_EQ(217, ch(p.bottom, p.right));
        EXPECT_EQ(196, ch(p.bottom, p.left + 1));
        EXPECT_EQ(179, ch(p.top + 1, p.left));
        EXPECT_EQ(3, colour(p.top, p.left));
        if (p.top > 2) {
            EXPECT_EQ(' ', ch(p.top - 1, p.left)); // nothing outside the frame
        }
    }
}

TEST_F(Screens, Dividers) {
    show(7); // F-1: rows 13 and 15 right across
    for (int r : {13, 15}) {
        EXPECT_EQ(195, ch(r, 0));
        EXPECT_EQ(196, ch(r, 40));
        EXPECT_EQ(180, ch(r, 79));
    }
    for (int s : {8, 9, 10}) { // the G screens: row 8, and columns 26 and 53 down to the frame
        show(s);
        EXPECT_EQ(195, ch(8, 0));
        EXPECT_EQ(180, ch(8, 79));
        for (int c : {26, 53}) {
            EXPECT_EQ(194, ch(8, c));
            EXPECT_EQ(179, ch(15, c));
            EXPECT_EQ(193, ch(23, c));
        }
    }
    show(6); // E-1 has none
    EXPECT_EQ(' ', ch(8, 1));
}

// Every field with a label shows it; every field shows its empty space where the form puts
// its value: a layout's first row, a cell's "_", a calculated field's underscores.
TEST_F(Screens, EveryLabelAndValuePosition) {
    int checked = 0;
    for (int s = 0; s < screen_count; ++s) {
        show(s);
        screen_def& sc = screen_table()[s];
        for (int i = 0; sc.fields[i].ftype != ftype_end; ++i) {
            const field_def& f = sc.fields[i];
            char id[field_id_size];
            field_id(s, i + 1, id, sizeof id);
            SCOPED_TRACE(id);
            uint8_t k = kind_of(f);
            if (k == HIDDEN) {
                EXPECT_EQ(0, f.label[0]);
                continue;
            }
            int n = static_cast<int>(std::strlen(f.label));
            if (n) {
                EXPECT_EQ(f.label, text(f.lrow, f.lcol, n));
                EXPECT_TRUE(coloured(f.lrow, f.lcol, n, 4));
            }
            if (text_like(k)) {
                int row = f.vrow, col = f.vcol, w = f.width;
                if (f.link) {
                    const layout_def& l = sc.layouts[f.link];
                    row = l.row, col = l.col, w = std::min(l.print_len, l.screen_len);
                    EXPECT_EQ(f.width, l.total);
                }
                EXPECT_EQ(std::string(static_cast<size_t>(w), '_'), text(row, col, w));
                EXPECT_TRUE(coloured(row, col, w, 6));
            } else if (k == CALC || k == CALC_ALT) {
                EXPECT_EQ(std::string(static_cast<size_t>(f.width), '_'),
                          text(f.vrow, f.vcol, f.width));
                EXPECT_TRUE(coloured(f.vrow, f.vcol, f.width, colour_of(f)));
            } else {
                EXPECT_EQ('_', ch(f.vrow, f.vcol));
                EXPECT_EQ(6, colour(f.vrow, f.vcol));
            }
            ++checked;
        }
    }
    EXPECT_EQ(value_count - 9 - 20, checked); // all but E-1's and H-1's hidden fields
}

} // namespace
