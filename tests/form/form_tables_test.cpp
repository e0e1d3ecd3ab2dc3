// The form's tables against a transcription of the form kept here on its own: every one of
// the 235 fields (id, label, positions, width, kind, attributes, layout), the screen table's
// order and first value indexes, the layouts, frames, dividers and static texts, and the
// print program's view of the same tables without labels and texts.
#include "form/form_tables.h"
#include "form/lookups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One field as the form describes it. lrow -1: the field has no label position.
struct want {
    // Screen letter, screen number and field number, counted from 1. The walk compares it with
    // what field_id builds and then looks the field up by it.
    std::string id;
    int lrow, lcol;
    std::string label;
    int vrow, vcol, width;
    std::string kind;
    std::string other; // "layout N", "members N", "dec N", "c N", comma-separated
};

// The codes are written out here instead of being taken from the header, so a renumbered kind
// shows up as a failure. No name stands for 12; a kind name missing from the map makes at() throw
// in expect_fields.
const std::map<std::string, int> kind_codes = {
    {"TEXT", 0},   {"HOT_BOX", 1}, {"CHOICE", 2},   {"CHOICE_TEXT", 3}, {"MEMBER", 4},
    {"NUMBER", 5}, {"CALC", 6},    {"CALC_ALT", 7}, {"MENU", 8},        {"ADJUST", 9},
    {"CODE", 10},  {"HIDDEN", 11}, {"RTEXT", 13},
};

// Returns the fields in value order: the position in this vector is the value index that
// expect_fields checks, so the rows must follow the order of the screen table. The blocks give 6,
// 4, 5, 6, 7, 6, 35, 17, three times 43 and 20 fields, 235 together.
std::vector<want> form_fields() {
    std::vector<want> w = {
        {"A-1-1", 8, 17, "Q.M.D. ORDER NO.", 8, 34, 15, "TEXT", ""},
        {"A-1-2", 10, 17, "BORROWER:", 10, 27, 33, "TEXT", ""},
        {"A-1-3", 12, 17, "LENDER:", 12, 25, 29, "TEXT", ""},
        {"A-1-4", 14, 17, "PROPERTY ADDRESS:", 14, 35, 26, "TEXT", ""},
        {"A-1-5", 15, 17, "CITY:", 15, 23, 19, "TEXT", ""},
        {"A-1-6", 15, 45, "STATE:", 15, 52, 6, "TEXT", ""},

        {"B-1-1", 7, 2, "BUILDING INTERIOR:", 8, 17, 165, "TEXT", "layout 1"},
        {"B-1-2", 12, 37, "ESTIMATED COST TO COMPLETE:", 12, 67, 11, "NUMBER", ""},
        {"B-1-3", 14, 2, "BUILDING EXTERIOR:", 15, 17, 165, "TEXT", "layout 2"},
        {"B-1-4", 19, 37, "ESTIMATED COST TO COMPLETE:", 19, 67, 11, "NUMBER", ""},

        {"B-2-1", 5, 2, "SITE: (landscaping, driveway, etc.)", 6, 25, 157, "TEXT", "layout 1"},
        {"B-2-2", 10, 36, "ESTIMATED COST TO COMPLETE:", 10, 66, 11, "NUMBER", ""},
        {"B-2-3", 12, 2, "MAJOR APPLIANCES (built-ins, furnace, etc.)", 13, 34, 148, "TEXT",
         "layout 2"},
        {"B-2-4", 17, 36, "ESTIMATED COST TO COMPLETE:", 17, 66, 11, "NUMBER", ""},
        {"B-2-5", 20, 3, "COST TO COMPLETE PER INITIAL PLANS AND SPECS. IS:", 20, 66, 11, "NUMBER",
         ""},

        {"C-1-1", 6, 3, "completed and functional?", 6, 34, 1, "CHOICE", "members 1"},
        {"C-1-2", -1, -1, "", 6, 40, 1, "MEMBER", ""},
        {"C-1-3", 7, 3, "If no, please comment:", 8, 20, 160, "TEXT", "layout 1"},
        {"C-1-4", 13, 2, "Is the quality of workmanship and materials good?", 13, 57, 1, "CHOICE",
         "members 1"},
        {"C-1-5", -1, -1, "", 13, 63, 1, "MEMBER", ""},
        {"C-1-6", 14, 3, "If not, what affect will this have on the initial estimate of value:", 16,
         20, 160, "TEXT", "layout 2"},

        {"C-2-1", 4, 3, "estimate of value?", 4, 27, 1, "CHOICE", "members 1"},
        {"C-2-2", -1, -1, "", 4, 33, 1, "MEMBER", ""},
        {"C-2-3", 5, 2, "If yes, please comment:", 6, 20, 160, "TEXT", "layout 1"},
        {"C-2-4", 12, 3, "would LOWER the initial evaluation?", 12, 44, 1, "CHOICE", "members 1"},
        {"C-2-5", -1, -1, "", 12, 50, 1, "MEMBER", ""},
        {"C-2-6", 13, 2, "If yes, please comment:", 14, 21, 199, "TEXT", "layout 2"},
        {"C-2-7", 21, 3, "how much will the initial evaluation decrease?", 21, 66, 11, "NUMBER",
         ""},

        {"D-1-1", 10, 7, "100% COMPLETED as planned", 10, 5, 1, "CHOICE", "members 1"},
        {"D-1-2", 13, 7, "NOT COMPLETED as per the items noted above.", 13, 5, 1, "MEMBER", ""},
        {"D-1-3", 11, 9, "in the initial appraisal dated", 11, 42, 35, "TEXT", ""},
        {"D-1-4", 15, 2, "APPRAISER'S NAME:", 15, 20, 41, "TEXT", ""},
        {"D-1-5", 16, 2, "Certification:", 19, 20, 80, "TEXT", "layout 1"},
        {"D-1-6", 18, 2, "DATE:", 18, 20, 14, "TEXT", ""},

        {"E-1-1", 2, 11, "Invoice Date:", 2, 25, 18, "TEXT", ""},
        {"E-1-2", 2, 46, "Invoice #:", 2, 57, 12, "TEXT", ""},
        {"E-1-3", 3, 11, "Order Date:", 3, 25, 18, "TEXT", ""},
        {"E-1-4", 4, 11, "Client Reference or Case Number:", 4, 44, 25, "TEXT", ""},
        {"E-1-5", 5, 11, "Client Purchase Order Number:", 5, 44, 25, "TEXT", ""},
        {"E-1-6", 6, 11, "Report Desc.:", 6, 25, 44, "TEXT", ""},
        {"E-1-7", 8, 11, "Detail item description", 9, 11, 45, "TEXT", ""},
        {"E-1-8", 8, 59, "Amount", 9, 59, 10, "NUMBER", "dec 2"},
        {"E-1-9", 8, 11, "Detail item description", 10, 11, 45, "TEXT", ""},
        {"E-1-10", 8, 59, "Amount", 10, 59, 10, "NUMBER", "dec 2"},
        {"E-1-11", 8, 11, "Detail item description", 11, 11, 45, "TEXT", ""},
        {"E-1-12", 8, 59, "Amount", 11, 59, 10, "NUMBER", "dec 2"},
        {"E-1-13", 8, 11, "Detail item description", 12, 11, 45, "TEXT", ""},
        {"E-1-14", 8, 59, "Amount", 12, 59, 10, "NUMBER", "dec 2"},
        {"E-1-15", 8, 11, "Detail item description", 13, 11, 45, "TEXT", ""},
        {"E-1-16", 8, 59, "Amount", 13, 59, 10, "NUMBER", "dec 2"},
        {"E-1-17", 14, 39, "Invoice Total:", 14, 59, 10, "NUMBER", "dec 2"},
        {"E-1-18", 15, 39, "Tax @", 15, 45, 5, "TEXT", "dec 3"},
        {"E-1-19", 15, 39, "Tax @", 15, 59, 10, "NUMBER", "dec 2, c 8"},
        {"E-1-20", 16, 39, "Less Amount Paid:", 16, 59, 10, "NUMBER", "dec 2"},
        {"E-1-21", -1, -1, "", 17, 59, 10, "CALC", "dec 2, c 8"},
        {"E-1-22", 18, 2, "Federal ID:", 18, 14, 20, "TEXT", ""},
        {"E-1-23", 19, 2, "Terms:", 19, 14, 64, "TEXT", ""},
        {"E-1-24", 20, 2, "Remark 1:", 20, 14, 64, "TEXT", ""},
        {"E-1-25", 21, 2, "Remark 2:", 21, 14, 64, "TEXT", ""},
        {"E-1-26", 22, 2, "Borrower:", 22, 14, 64, "TEXT", ""},
    };
    // Nine hidden fields without a place on the screen complete the invoice: with the 26 rows
    // above they make 35, the count in field_counts[6].
    for (int n = 27; n <= 35; ++n)
        w.push_back({"E-1-" + std::to_string(n), -1, -1, "", 0, 0, 80, "HIDDEN", "c 8"});

    std::vector<want> f1 = {
        {"F-1-1", 3, 53, "Date:", 3, 59, 18, "TEXT", ""},
        {"F-1-2", 4, 2, "Attention:", 4, 15, 62, "TEXT", ""},
        {"F-1-3", 5, 2, "Client Name:", 5, 15, 62, "TEXT", ""},
        {"F-1-4", 6, 2, "Client Addr:", 6, 15, 62, "TEXT", ""},
        {"F-1-5", 7, 2, "Client Add2:", 7, 15, 62, "TEXT", ""},
        {"F-1-6", 8, 2, "Client CSZ:", 8, 15, 62, "TEXT", ""},
        {"F-1-7", 9, 2, "Salutation:", 9, 15, 62, "TEXT", ""},
        {"F-1-8", 10, 2, "Closing:", 10, 15, 62, "TEXT", ""},
        {"F-1-9", 11, 2, "Signature:", 11, 15, 62, "TEXT", ""},
        {"F-1-10", 12, 2, "Initials:", 12, 15, 62, "TEXT", ""},
        {"F-1-11", 14, 2, "Property Description (type):", 14, 31, 46, "TEXT", ""},
        {"F-1-12", 17, 2, "Firm Name:", 17, 15, 62, "TEXT", ""},
        {"F-1-13", 18, 2, "Firm Type:", 18, 15, 62, "TEXT", ""},
        {"F-1-14", 19, 2, "Firm Addr:", 19, 15, 62, "TEXT", ""},
        {"F-1-15", 20, 2, "Firm Add2:", 20, 15, 62, "TEXT", ""},
        {"F-1-16", 21, 2, "Firm CSZ:", 21, 15, 62, "TEXT", ""},
        {"F-1-17", 22, 2, "Firm Phone:", 22, 15, 62, "TEXT", ""},
    };
    w.insert(w.end(), f1.begin(), f1.end());

    // The three G screens differ only in the middle number of their ids. Each gets 7 head fields
    // and 3 photos of 12 lines, 7 + 36 = 43 fields.
    for (int g = 1; g <= 3; ++g) {
        std::string p = "G-" + std::to_string(g) + "-";
        // The MEMBER rows must directly follow the field that heads their group: three of them
        // after "members 3", one after "members 1".
        std::vector<want> head = {
            {p + "1", 2, 8, "Page Title:", 2, 20, 50, "TEXT", ""},
            {p + "2", 4, 8, "Page Layout:", 4, 21, 1, "MENU", "members 3"},
            {p + "3", -1, -1, "", 5, 21, 1, "MEMBER", ""},
            {p + "4", -1, -1, "", 6, 21, 1, "MEMBER", ""},
            {p + "5", -1, -1, "", 7, 21, 1, "MEMBER", ""},
            {p + "6", 4, 35, "Photo Size:", 4, 47, 1, "MENU", "members 1"},
            {p + "7", -1, -1, "", 5, 47, 1, "MEMBER", ""},
        };
        w.insert(w.end(), head.begin(), head.end());
        // Row 12 is left out: a photo's first two lines stand on rows 10 and 11, the other ten on
        // 13 to 22.
        const int rows[] = {10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
        const int label_cols[] = {10, 36, 63};
        const int value_cols[] = {1, 28, 55};
        // Runs on through the photos without a reset: photo 1 gets fields 8 to 19, photo 2 gets 20
        // to 31 and photo 3 gets 32 to 43. Swapping the two loops would number the fields across
        // the photos instead.
        int n = 8;
        for (int photo = 0; photo < 3; ++photo)
            for (int r : rows)
                w.push_back({p + std::to_string(n++), 9, label_cols[photo],
                             "Photo " + std::to_string(photo + 1), r, value_cols[photo], 24, "TEXT",
                             ""});
    }

    // These fields have a label position but an empty label, so lrow and lcol are still compared.
    // Field 1 stands on row 3, field 20 on row 22.
    for (int n = 1; n <= 20; ++n)
        w.push_back({"H-1-" + std::to_string(n), n + 2, 2, "", n + 2, 28, 50, "HIDDEN", "c 6"});
    return w;
}

// "dec 2, c 8" -> the named number, or `otherwise`.
int other_item(const std::string& other, const std::string& name, int otherwise) {
    // Takes one item at a time. In "dec 2, c 8" the first item ends at 5 and the next starts at 7
    // and runs to the end; at then passes the size and the loop stops. An empty string skips the
    // loop.
    size_t at = 0;
    while (at < other.size()) {
        size_t end = other.find(", ", at);
        if (end == std::string::npos) end = other.size();
        std::string item = other.substr(at, end - at);
        // With position 0, rfind matches at the start of the item only, so asking for "c" does not
        // hit "dec 2". What follows the space must be a number, or stoi throws.
        if (item.rfind(name + " ", 0) == 0) return std::stoi(item.substr(name.size() + 1));
        at = end + 2;
    }
    return otherwise;
}

// Running sums of field_counts: 0, then 6, then 6 + 4 = 10, up to 215 for the last screen. A field
// added to a screen changes its count and the first values of the screens after it.
const int first_values[screen_count] = {0, 6, 10, 15, 21, 28, 34, 69, 86, 129, 172, 215};
const int field_counts[screen_count] = {6, 4, 5, 6, 7, 6, 35, 17, 43, 43, 43, 20};

// Holds no state and resets nothing. A test that depends on the labels being there or gone calls
// attach_form_texts or reset_form itself.
struct FormTables : ::testing::Test {};

// Walks every field of the screen table against the transcription; labels are checked as
// the data-entry program holds them, or as empty (the print program's view).
void expect_fields(bool with_labels) {
    std::vector<want> all = form_fields();
    // A wrong count ends the walk here, since the comparisons below would pair fields with the
    // wrong rows. ASSERT_EQ returns from this function, not from the calling test.
    ASSERT_EQ(value_count, static_cast<int>(all.size()));
    int index = 0;
    for (int s = 0; s < screen_count; ++s) {
        const field_def* f = screen_table()[s].fields;
        // n counts from 1 as in the ids, hence f[n - 1], and starts again with each screen, while
        // index runs on across the screens. The entry with ftype_end closes a list and is not a
        // field.
        for (int n = 1; f[n - 1].ftype != ftype_end; ++n, ++index) {
            ASSERT_LT(index, value_count);
            const want& w = all[index];
            const field_def& fd = f[n - 1];
            SCOPED_TRACE(w.id);
            char id[field_id_size];
            field_id(s, n, id, sizeof id);
            EXPECT_EQ(w.id, id);
            // Screen and number, the id as text and the plain value index must all lead to the
            // same field. The pointers are compared by address, so an equal copy of the entry
            // would not do.
            EXPECT_EQ(index, value_index(s, n));
            EXPECT_EQ(&fd, find_field(w.id.c_str()));
            EXPECT_EQ(&fd, value_field(index));
            // For rows marked -1, whatever label position the table holds is left unchecked.
            if (w.lrow >= 0) {
                EXPECT_EQ(w.lrow, fd.lrow);
                EXPECT_EQ(w.lcol, fd.lcol);
            }
            EXPECT_EQ(with_labels ? w.label : "", fd.label);
            EXPECT_EQ(w.vrow, fd.vrow);
            EXPECT_EQ(w.vcol, fd.vcol);
            EXPECT_EQ(w.width, fd.width);
            EXPECT_EQ(kind_codes.at(w.kind), fd.ftype); // zero-text index 0 everywhere
            int decimals = other_item(w.other, "dec", 0);
            int colour = other_item(w.other, "c", 0);
            // Decimals go into the bits from 4 up, the colour into the lower four: "dec 2, c 8"
            // gives 2 << 4 | 8 = 40, and "dec 3" alone gives 48.
            EXPECT_EQ(decimals << 4 | colour, fd.attr);
            // One table member serves two purposes: the layout number of a long text, or the
            // number of MEMBER fields after a CHOICE or MENU. A row names at most one of them;
            // with neither, 0 is expected.
            int link = other_item(w.other, "layout", other_item(w.other, "members", 0));
            EXPECT_EQ(link, fd.link);
            // The walk expects no value buffers, so code that calls alloc_values in the same
            // process has to release them before it runs.
            EXPECT_EQ(nullptr, fd.value);
        }
    }
    // Catches a table that ends early; one that is too long already stopped at the ASSERT_LT
    // inside the loop.
    EXPECT_EQ(value_count, index);
    EXPECT_EQ(nullptr, value_field(value_count));
}

TEST_F(FormTables, EveryFieldMatchesTheForm) {
    attach_form_texts();
    expect_fields(true);
}

TEST_F(FormTables, ScreenTableOrderAndFirstValues) {
    const char letters[] = "ABBCCDEFGGGH";
    // Read together with letters: position 2 is B and 2, position 10 is G and 3. The number
    // restarts at 1 with a new letter.
    const int numbers[] = {1, 1, 2, 1, 2, 1, 1, 1, 1, 2, 3, 1};
    for (int s = 0; s < screen_count; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(letters[s], screen_table()[s].letter);
        EXPECT_EQ(numbers[s], screen_number(s));
        EXPECT_EQ(first_values[s], first_value(s));
        EXPECT_EQ(field_counts[s], field_count(s));
        EXPECT_EQ(s, screen_index(letters[s], numbers[s]));
        EXPECT_EQ(&screen_table()[s], screen_entry(letters[s], numbers[s]));
    }
    EXPECT_EQ(value_count, first_value(11) + field_count(11));
    // One past the last screen is accepted and gives the total, 215 + 20 = 235, like the end of a
    // range.
    EXPECT_EQ(value_count, first_value(screen_count));
    // form_letters names a letter once although B and C have two screens. extra_letters has one
    // letter per screen, matching screens 6 to 11, so G stands there three times.
    EXPECT_STREQ("ABCD", form_letters);
    EXPECT_STREQ("EFGGGH", extra_letters);
}

TEST_F(FormTables, FramesAndDividers) {
    const frame_box frames[screen_count] = {
        {6, 15, 17, 64}, {3, 0, 21, 79}, {3, 0, 21, 79}, {4, 0, 21, 79},
        {2, 0, 23, 79},  {5, 0, 20, 79}, {1, 0, 23, 79}, {2, 0, 23, 79},
        {1, 0, 23, 79},  {1, 0, 23, 79}, {1, 0, 23, 79}, {2, 0, 23, 79},
    };
    for (int s = 0; s < screen_count; ++s) {
        SCOPED_TRACE(s);
        const frame_box* f = screen_table()[s].frame;
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(frames[s].top, f->top);
        EXPECT_EQ(frames[s].left, f->left);
        EXPECT_EQ(frames[s].bottom, f->bottom);
        EXPECT_EQ(frames[s].right, f->right);
        divider_list d = screen_dividers(s);
        std::vector<std::vector<int>> got;
        for (int i = 0; i < d.count; ++i)
            got.push_back({d.items[i].row, d.items[i].col, d.items[i].kind, d.items[i].length});
        // Stays empty for the screens not named below, which must then report no dividers.
        std::vector<std::vector<int>> want_dividers;
        if (s == 7) want_dividers = {{13, 0, 1, 79}, {15, 0, 1, 79}};
        // Columns 26 and 53 lie between the photos: their values are 24 wide and start at columns
        // 1, 28 and 55, so the first ends at 24 and the second at 51.
        if (s >= 8 && s <= 10) want_dividers = {{8, 0, 1, 79}, {8, 26, 0, 16}, {8, 53, 0, 16}};
        EXPECT_EQ(want_dividers, got);
    }
}

// The print lengths add up to the totals, the first once and the second as often as needed: 165 =
// 51 + 57 + 57 and 199 = 39 + 80 + 80, while the 80 of screen 5 needs the first alone.
TEST_F(FormTables, LayoutsOfTheLongTextFields) {
    // {screen, layout, total, row, col, print_len, screen_len, row2, col2, print_len2,
    // screen_len2}
    const int layouts[][11] = {
        {1, 1, 165, 8, 17, 51, 51, 9, 11, 57, 57},  {1, 2, 165, 15, 17, 51, 51, 16, 11, 57, 57},
        {2, 1, 157, 6, 25, 43, 43, 7, 11, 57, 57},  {2, 2, 148, 13, 34, 34, 34, 14, 11, 57, 57},
        {3, 1, 160, 8, 20, 80, 40, 9, 20, 80, 40},  {3, 2, 160, 16, 20, 80, 40, 17, 20, 80, 40},
        {4, 1, 160, 6, 20, 80, 40, 7, 20, 80, 40},  {4, 2, 199, 14, 21, 39, 39, 15, 20, 80, 40},
        {5, 1, 80, 16, 20, 80, 40, 17, 20, 80, 40},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(std::to_string(l[0]) + "/" + std::to_string(l[1]));
        // Layouts are numbered from 1 in these rows, since a link of 0 on a text field means that
        // it has none.
        const layout_def& d = screen_table()[l[0]].layouts[l[1]];
        const int got[] = {d.total, d.row,  d.col,        d.print_len,  d.screen_len,
                           d.row2,  d.col2, d.print_len2, d.screen_len2};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(l[2 + i], got[i]) << "member " << i;
    }
    // Every multi-line field names a layout of its own screen, and that layout holds
    // exactly the field's width.
    for (int s = 0; s < screen_count; ++s)
        for (const field_def* f = screen_table()[s].fields; f->ftype != ftype_end; ++f)
            if (text_like(kind_of(*f)) && f->link) {
                // The link is checked before it is used as an index. The kind check above keeps
                // out CHOICE and MENU fields, whose link counts members and is no layout number.
                ASSERT_LT(f->link, max_layouts);
                EXPECT_EQ(f->width, screen_table()[s].layouts[f->link].total);
            }
}

// The static texts of one screen, the two title lines first.
struct text_want {
    int row, col;
    const char* text;
    int colour;
};

// Returns the texts in the order the table must hold them, because they are compared by position:
// form name, screen title, then the screen's own texts.
std::vector<text_want> screen_texts(int s) {
    const char* titles[] = {"*** SUBJECT ***",
                            "*** PER PLANS & SPECIFICATIONS ***",
                            "*** PER PLANS & SPECIFICATIONS ***",
                            "*** VALUATION SECTION ***",
                            "*** VALUATION SECTION ***",
                            "*** CERTIFICATION SECTION ***",
                            "*** Invoice ***",
                            "*** LETTER OF TRANSMITTAL ***",
                            "*** PAGE LAYOUT ***",
                            "*** PAGE LAYOUT ***",
                            "*** PAGE LAYOUT ***",
                            "*** Custom ***"};
    // The titles are centred on 80 columns, rounded down: "*** SUBJECT ***" has 15 characters, and
    // (80 - 15) / 2 gives 32.
    const int title_cols[] = {32, 23, 23, 27, 27, 25, 32, 25, 30, 30, 30, 33};
    std::vector<text_want> t = {{0, 31, "REINSPECTION FORM", 0}, {1, title_cols[s], titles[s], 0}};
    std::vector<text_want> more;
    switch (s) {
    case 1:
        more = {{5, 2, "PICTURE REQUIREMENTS: 1 Picture of the front and rear of the home.", 1},
                {12, 65, "$", 1},
                {19, 65, "$", 1}};
        break;
    case 2:
        more = {{10, 64, "$", 1},
                {17, 64, "$", 1},
                {19, 2, "TOTAL ESTIMATED REMAINING", 4},
                {20, 64, "$", 1}};
        break;
    case 3:
        // Some sentences are split between two tables: this one goes on in the label of C-1-1 on
        // row 6. "Yes" on column 30 and "No" on 37 stand before the one-character fields on 34 and
        // 40.
        more = {
            {5, 2, "At the time of inspection were the electrical and plumbing systems 100%", 4},
            {6, 30, "Yes", 1},
            {6, 37, "No", 1},
            {13, 53, "Yes", 1},
            {13, 60, "No", 1}};
        break;
    case 4:
        more = {
            {3, 2, "Are there any economic conditions that would adversely affect the initial", 4},
            {4, 23, "Yes", 1},
            {4, 30, "No", 1},
            {11, 2, "Have any SIGNIFICANT CHANGES been made from the original plans & specs. that",
             4},
            {12, 40, "Yes", 1},
            {12, 47, "No", 1},
            {20, 2, "Because of these changes,", 4},
            {21, 64, "$", 1}};
        break;
    case 5:
        more = {{7, 2,
                 "I CERTIFY THAT I HAVE MADE AN INTERIOR INSPECTION OF THIS HOME AND THAT THE", 1},
                {8, 3, "CONSTRUCTION IS:", 1}};
        break;
    // "Amount Due:" serves as the label of E-1-21, the CALC field on row 17, whose own label is
    // empty.
    case 6: more = {{16, 50, "%", 1}, {17, 39, "Amount Due:", 1}}; break;
    case 7:
        more = {{3, 2, "LETTER OF TRANSMITTAL", 0},
                {16, 2, "STATIONERY HEADING & FOOTING TEXT", 0}};
        break;
    case 8:
    case 9:
    case 10:
        // One text beside each box of the two menus: the four on column 24 go with fields 2 to 5
        // on column 21, the two on column 50 with fields 6 and 7 on column 47.
        more = {{4, 24, "1 Photo", 1},
                {5, 24, "2 Photos", 1},
                {6, 24, "3 Photos", 1},
                {7, 24, "Stationery", 1},
                {4, 50, "3.5 x 5.0 inch photos", 1},
                {5, 50, "4.0 x 6.0 inch photos", 1}};
        break;
    default: break;
    }
    t.insert(t.end(), more.begin(), more.end());
    return t;
}

TEST_F(FormTables, StaticTextsOfTheDataEntryProgram) {
    attach_form_texts();
    for (int s = 0; s < screen_count; ++s) {
        SCOPED_TRACE(s);
        std::vector<text_want> w = screen_texts(s);
        const text_item* t = screen_table()[s].texts;
        size_t n = 0;
        // The list is closed by an item whose colour is colour_end. The ASSERT keeps a longer list
        // from reading past w, and the size check after the loop catches a shorter one.
        for (; t[n].colour != colour_end; ++n) {
            ASSERT_LT(n, w.size());
            EXPECT_EQ(w[n].row, t[n].row);
            EXPECT_EQ(w[n].col, t[n].col);
            EXPECT_STREQ(w[n].text, t[n].text);
            EXPECT_EQ(w[n].colour, t[n].colour);
        }
        EXPECT_EQ(w.size(), n);
    }
}

TEST_F(FormTables, PrintProgramViewHasNoLabelsOrTexts) {
    // Without attach_form_texts (and after a reset that undoes it) the fields are complete
    // but carry no label, and no screen has a static text.
    attach_form_texts();
    // Attaching first gives the reset something to undo; without that, a reset_form that left the
    // labels in place could go unnoticed.
    reset_form();
    expect_fields(false);
    for (int s = 0; s < screen_count; ++s)
        EXPECT_EQ(colour_end, screen_table()[s].texts[0].colour) << s;
}

TEST(FieldIds, MalformedOrUnknownIdsNameNoField) {
    // Some ids are one past the end: B-1-5 where B-1 has 4 fields, G-1-44 with 43, H-1-21 with 20.
    // Others have a part too few or too many, a lower-case letter or a trailing blank, so a lookup
    // that stops reading early or ignores case fails.
    const char* bad[] = {"",      "B",      "B-1",    "B-1-",  "B-1-0",   "B-1-5",  "B-3-1",
                         "I-1-1", "b-1-1",  "B-1-1 ", "B1-1",  "B-1-1-1", "B--1-1", "G-4-1",
                         "A-0-1", "G-1-44", "H-1-21", "B-1-x", "B-1-1000"};
    for (const char* id : bad) {
        EXPECT_EQ(nullptr, find_field(id)) << id;
        EXPECT_EQ(-1, value_index(id)) << id;
    }
    EXPECT_EQ(nullptr, find_field(nullptr));
    // The last field of the last G screen: 172 + 43 - 1 = 214. For H the same sum is 215 + 20 - 1
    // = 234.
    EXPECT_EQ(214, value_index("G-3-43"));
    EXPECT_EQ(234, value_index("H-1-20"));
    // Screen 0 has 6 fields, so number 7 must not run on to value index 6, which belongs to B-1-1.
    EXPECT_EQ(-1, value_index(0, 7));
    EXPECT_EQ(-1, screen_index('B', 3));
    EXPECT_EQ(-1, screen_index('G', 0));
    EXPECT_EQ(nullptr, value_field(-1));
    char small[5];
    // The id needs 7 bytes with its NUL. A short buffer must come back empty, not with a cut id
    // that could be taken for another one.
    field_id(8, 43, small, sizeof small); // "G-1-43" does not fit
    EXPECT_STREQ("", small);
}

TEST(FieldKinds, StatusWordsAndChoiceKeys) {
    // Kinds left out of the map must give a null pointer, so a caller has to check before
    // printing. The words are padded with blanks to six characters.
    const std::map<int, const char*> words = {
        {0, " TEXT "}, {1, "CHECK "}, {2, "CHECK "},  {3, "CHECK "},  {5, "NUMBER"},
        {8, "CHECK "}, {9, "ADJUST"}, {10, " CODE "}, {13, " RTEXT"},
    };
    for (int k = 0; k < 16; ++k) {
        auto it = words.find(k);
        if (it == words.end())
            EXPECT_EQ(nullptr, status_word(static_cast<uint8_t>(k))) << k;
        else
            EXPECT_STREQ(it->second, status_word(static_cast<uint8_t>(k))) << k;
    }
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(k == 4 || k == 6 || k == 7 || k == 11, cursor_skips(static_cast<uint8_t>(k)))
            << k;
    const char* keys[] = {"YNyn", "12", "123", "1234", "12345"};
    // From entry 1 on, entry m has m + 1 digits, as many as a group with m members has fields:
    // "members 3" goes with "1234". keys holds five strings, so choice_key_entries must not exceed
    // that.
    for (int m = 0; m < choice_key_entries; ++m) EXPECT_STREQ(keys[m], choice_keys[m]);
}

} // namespace
