// Drawing a screen: the empty space of layouts with their markers, values of every kind, the
// report name, the stop count, the bad-kind message, and a whole screen against its picture.
#include "editor/draw_layout.h"
#include "editor/draw_page.h"
#include "editor/editor_hooks.h"
#include "editor_fixture.h"
#include "form/report_file.h"

#include <utility>

namespace {

using DrawPage = EditorTest;

// A row as (column, text) pieces over blanks, trailing blanks dropped.
std::string compose(std::vector<std::pair<int, std::string>> pieces) {
    // A later piece overwrites an earlier one where they overlap. Trailing blanks go because the
    // result is compared with row_text, which gives "" for an empty row.
    std::string s(80, ' ');
    for (auto& [col, t] : pieces) s.replace(static_cast<size_t>(col), t.size(), t);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string blanks(int n) {
    // n must not be negative, since the cast would turn it into a huge length.
    return std::string(static_cast<size_t>(n), '_');
}

TEST_F(DrawPage, SubjectScreenMatchesItsPicture) {
    show(0);
    std::string frame_side = compose({{15, "|"}, {64, "|"}});
    auto framed = [](std::vector<std::pair<int, std::string>> p) {
        // The side bars go in first, so callers list only what stands between columns 15 and 64.
        p.insert(p.begin(), {{15, "|"}, {64, "|"}});
        return compose(p);
    };
    // Rows that are not set below stay empty strings, so the final loop also proves that nothing
    // was drawn above, below or beside the frame.
    std::vector<std::string> want(25);
    want[0] = compose({{31, "REINSPECTION FORM"}});
    want[1] = compose({{32, "*** SUBJECT ***"}});
    want[6] = compose({{15, "+" + std::string(48, '-') + "+"}});
    // This has to come before the rows with labels, which replace some of these plain ones.
    for (int r = 7; r <= 16; ++r) want[r] = frame_side;
    want[8] = framed({{17, "Q.M.D. ORDER NO."}, {34, blanks(15)}});
    want[10] = framed({{17, "BORROWER:"}, {27, blanks(33)}});
    want[12] = framed({{17, "LENDER:"}, {25, blanks(29)}});
    want[14] = framed({{17, "PROPERTY ADDRESS:"}, {35, blanks(26)}});
    want[15] = framed({{17, "CITY:"}, {23, blanks(19)}, {45, "STATE:"}, {52, blanks(6)}});
    want[17] = want[6];
    for (int r = 0; r < 25; ++r) EXPECT_EQ(want[r], row_text(r)) << "row " << r;

    EXPECT_TRUE(coloured(0, 31, 17, 0));
    EXPECT_TRUE(coloured(6, 15, 50, 3));
    EXPECT_TRUE(coloured(8, 17, 16, 4));
    EXPECT_TRUE(coloured(8, 34, 15, 6));
    EXPECT_EQ(11, colour(20, 40)); // the cleared screen
    // One stop for each of the six underscored fields: order number, borrower, lender, address,
    // city and state.
    EXPECT_EQ(6, editor().stop_count);
}

// One row of a layout's empty space: the marker (if any) one column left of the underscores.
struct blank_row {
    int row;
    char marker; // ' ' for none
    int col;     // first underscore
    int count;
};
struct layout_case {
    const char* name;
    int screen;
    int layout;
    std::vector<blank_row> rows;
    int row_after; // the first row left alone
};

TEST_F(DrawPage, LayoutBlanksAndMarkers) {
    // The counts of a case add up to the layout's capacity: B-1 #1 has 51 + 57 + 57 = 165. In
    // these four cases the markers alternate and the last row has '+'.
    const layout_case cases[] = {
        {"B-1 #1", 1, 1, {{8, ' ', 17, 51}, {9, '-', 11, 57}, {10, '+', 11, 57}}, 11},
        {"C-1 #1",
         3,
         1,
         {{8, ' ', 20, 40}, {9, '+', 20, 40}, {10, '-', 20, 40}, {11, '+', 20, 40}},
         12},
        {"D-1 #1", 5, 1, {{16, ' ', 20, 40}, {17, '+', 20, 40}}, 18},
        {"C-2 #2",
         4,
         2,
         {{14, ' ', 21, 39},
          {15, '-', 20, 40},
          {16, '+', 20, 40},
          {17, '-', 20, 40},
          {18, '+', 20, 40}},
         19},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each case keeps rows of the previous layout from showing up in the checks
        // just above and below this one.
        clear_screen(11);
        draw_layout_blank(screen_table()[c.screen].layouts[c.layout]);
        for (const blank_row& r : c.rows) {
            std::vector<std::pair<int, std::string>> p = {{r.col, blanks(r.count)}};
            if (r.marker != ' ') p.push_back({r.col - 1, std::string(1, r.marker)});
            EXPECT_EQ(compose(p), row_text(r.row)) << "row " << r.row;
            // The comparison yields 0 or 1, so with a marker the check starts on the marker's
            // cell, which shares colour 6 with the underscores.
            EXPECT_TRUE(coloured(r.row, r.col - (r.marker != ' '), r.count, 6));
        }
        EXPECT_EQ("", row_text(c.row_after));
        EXPECT_EQ("", row_text(c.rows.front().row - 1));
    }
}

TEST_F(DrawPage, LayoutWithoutContinuationRowsStopsAtTheScreenEnd) {
    // The first row takes 10 of the 300 characters. A continuation row of width 0 would take none
    // of the 290 left, so drawing cannot wait for the count to run out.
    layout_def l{300, 23, 0, 10, 10, 24, 5, 0, 0};
    clear_screen(11);
    draw_layout_blank(l); // screen_len2 0 with text left over: nothing more to draw
    EXPECT_EQ(blanks(10), row_text(23));
    EXPECT_EQ("", row_text(24));
    // Here the continuation rows are 20 wide, but row 24 is the last on the screen, so one is
    // drawn and the other 270 characters get no space.
    layout_def low{300, 23, 0, 10, 10, 24, 5, 20, 20};
    draw_layout_blank(low);
    EXPECT_EQ(compose({{4, "-"}, {5, blanks(20)}}), row_text(24));
}

TEST_F(DrawPage, TextValuesShowOverTheirBlanks) {
    set("A-1-1", "ORDER 42");
    set("B-1-1", std::string(60, 'x').c_str());
    show(0);
    // The value takes 8 of the 15 columns in colour 7 and the 7 left over keep their underscores
    // in colour 6.
    EXPECT_EQ("ORDER 42" + blanks(7), text(8, 34, 15));
    EXPECT_TRUE(coloured(8, 34, 8, 7));
    EXPECT_TRUE(coloured(8, 42, 7, 6));

    // The plain flow of a multi-line value: the first row, then the continuation row.
    show(1);
    EXPECT_EQ(std::string(51, 'x'), text(8, 17, 51));
    // Of the 60 characters 51 fit in the first row. The other 9 follow the marker in column 10,
    // and 57 - 9 = 48 underscores remain.
    EXPECT_EQ("-" + std::string(9, 'x') + blanks(48), text(9, 10, 58));
}

TEST_F(DrawPage, TheInstalledTextDrawerShowsEveryTextLikeValue) {
    // Static, so the lambda can use it without a capture. It is cleared first because it would
    // keep its entries if the test ran again in the same process.
    static std::vector<std::string> seen;
    seen.clear();
    editor_hooks().draw_text_field = [](const layout_def& l, const char* t) {
        seen.push_back(std::to_string(l.row) + "," + std::to_string(l.col) + "," +
                       std::to_string(l.total) + ":" + t);
    };
    set("B-1-2", "12");
    show(1);
    // Empty values reach the drawer too, as empty strings, so an installed drawer has to cope with
    // them.
    EXPECT_EQ((std::vector<std::string>{"8,17,165:", "12,67,11:12", "15,17,165:", "19,67,11:"}),
              seen);
}

TEST_F(DrawPage, ChoiceGroupsShowTheirMarks) {
    set("C-1-1", "X");
    show(3);
    EXPECT_EQ('X', ch(6, 34));
    EXPECT_EQ(7, colour(6, 34));
    EXPECT_EQ('_', ch(6, 40)); // the empty member
    EXPECT_EQ(6, colour(6, 40));
    EXPECT_EQ("_", text(13, 57, 1)); // the other group, both cells empty
    EXPECT_EQ("_", text(13, 63, 1));
    EXPECT_EQ("Yes", text(6, 30, 3));
    EXPECT_EQ("No", text(6, 37, 2));
}

// A choice head holding text covers its group's cells; its members are not drawn.
TEST_F(DrawPage, ChoiceHeadWithTextCoversItsGroup) {
    // member1 serves two groups. The first does not draw it, because the head's text covers its
    // cells; the second does.
    char head[] = "AB", member1[] = "X", member2[] = "", hot[] = "Q", menu[] = "MM";
    field_def fields[] = {
        {2, 0, "", CHOICE_TEXT, 2, 10, 12, 0, 2, head},
        {0, 0, "", MEMBER, 2, 14, 1, 0, 0, member1},
        {0, 0, "", MEMBER, 2, 18, 1, 0, 0, member2},
        {0, 0, "", HOT_BOX, 3, 10, 1, 0, 0, hot},
        {0, 0, "", MENU, 4, 10, 1, 0, 0, menu}, // a MENU head never covers its cells
        {0, 0, "", MEMBER, 4, 14, 1, 0, 0, member1},
        {0, 0, "", ftype_end, 0, 0, 0, 0, 0, nullptr},
    };
    layout_def layouts[max_layouts] = {};
    text_item texts[] = {{0, 0, "", colour_end}};
    clear_screen(11);
    draw_page(texts, fields, layouts);
    // The covered area runs from the head's column 10 to the last member's column 18, nine cells,
    // and not over the head's width of 12. Column 19 therefore stays blank.
    EXPECT_EQ("AB_______", text(2, 10, 9));
    EXPECT_TRUE(coloured(2, 10, 2, 7));
    EXPECT_TRUE(coloured(2, 12, 7, 6));
    EXPECT_EQ(' ', ch(2, 19));
    EXPECT_EQ("Q", text(3, 10, 1));
    EXPECT_EQ("MM  X", text(4, 10, 5));
    // The count is the index of the last field that is not a member, plus one: MENU is at index 4.
    // Members in front of it are included.
    EXPECT_EQ(5, editor().stop_count); // the last field, a member, is not counted
}

TEST_F(DrawPage, CalculatedAmountDueIsFilledThenOverwritten) {
    set("E-1-21", "12.50");
    show(6);
    EXPECT_EQ("12.50_____", text(17, 59, 10));
    // The value and the underscores behind it share colour 8 here, unlike text fields, which use 7
    // and 6.
    EXPECT_TRUE(coloured(17, 59, 10, 8));
    EXPECT_EQ("Amount Due:", text(17, 39, 11));
}

TEST_F(DrawPage, ReportNameEndsInTheLastColumn) {
    const struct {
        const char* name;
        std::string row0_tail; // columns 70 to 79
    } cases[] = {
        {"JONES.KVT", "     JONES"},
        {"AB", "        AB"},
        {"SMITHSON.A.B", "  SMITHSON"},
        {".KVT", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_report_name(c.name);
        show(0);
        // substr throws when it starts past the end, and row 0 can be shorter than 70. With ".KVT"
        // it ends with the title, 31 + 17 = 48 characters, so min makes the tail "".
        EXPECT_EQ(c.row0_tail, row_text(0).substr(std::min<size_t>(70, row_text(0).size())));
        if (!c.row0_tail.empty()) {
            EXPECT_EQ(5, colour(0, 79));
        }
    }
}

TEST_F(DrawPage, CustomScreenWithoutDefinitionShowsOnlyTitlesAndFrame) {
    show(11);
    EXPECT_EQ(compose({{31, "REINSPECTION FORM"}}), row_text(0));
    EXPECT_EQ(compose({{33, "*** Custom ***"}}), row_text(1));
    EXPECT_EQ("+" + std::string(78, '-') + "+", row_text(2));
    for (int r = 3; r <= 22; ++r) EXPECT_EQ(compose({{0, "|"}, {79, "|"}}), row_text(r));
    EXPECT_EQ(row_text(2), row_text(23));
    EXPECT_EQ("", row_text(24));
    // There are no fields to stop at, so the count is 0 and not left over from another screen.
    EXPECT_EQ(0, editor().stop_count);
}

TEST_F(DrawPage, StopCountEndsAtTheLastFieldTheCursorTakes) {
    const struct {
        int screen, stop_count;
    } cases[] = {{0, 6}, {3, 6}, {5, 6}, {6, 26}, {8, 43}, {11, 0}};
    for (const auto& c : cases) {
        show(c.screen);
        EXPECT_EQ(c.stop_count, editor().stop_count) << "screen " << c.screen;
    }
    // CALC at index 1 counts because a TEXT follows it. MEMBER, HIDDEN and CALC_ALT at the end do
    // not, which gives 3; from index 3 on nothing is left to stop at.
    const field_def tail[] = {
        {0, 0, "", TEXT, 0, 0, 1, 0, 0, nullptr},      {0, 0, "", CALC, 0, 0, 1, 0, 0, nullptr},
        {0, 0, "", TEXT, 0, 0, 1, 0, 0, nullptr},      {0, 0, "", MEMBER, 0, 0, 1, 0, 0, nullptr},
        {0, 0, "", HIDDEN, 0, 0, 1, 0, 0, nullptr},    {0, 0, "", CALC_ALT, 0, 0, 1, 0, 0, nullptr},
        {0, 0, "", ftype_end, 0, 0, 0, 0, 0, nullptr},
    };
    EXPECT_EQ(3, stop_count_of(tail));
    EXPECT_EQ(0, stop_count_of(tail + 3));
    EXPECT_EQ(0, stop_count_of(tail + 6));
}

std::string captured;
// The text comes with its length, so it is appended by count and needs no terminator. Appending
// collects the messages of several calls.
void capture(const char* data, size_t n) {
    captured.append(data, n);
}

TEST_F(DrawPage, BadKindIsReportedAndDrawingGoesOn) {
    captured.clear();
    // The output is redirected before drawing, so the messages can be compared as text instead of
    // going to the real standard output.
    screen().standard_output = capture;
    char a[] = "A", b[] = "B", c[] = "C";
    field_def fields[] = {
        {1, 0, "BAD", 12, 1, 10, 1, 0, 0, a},
        {2, 0, "ALSO", 14, 2, 10, 1, 0, 0, b},
        {3, 0, "", HOT_BOX, 3, 10, 1, 0, 0, c},
        {0, 0, "", ftype_end, 0, 0, 0, 0, 0, nullptr},
    };
    layout_def layouts[max_layouts] = {};
    clear_screen(11);
    draw_page(nullptr, fields, layouts);
    // One message for each field of unknown kind. The label of the first is still drawn, its value
    // is not, and the hot box after both shows that the loop went on.
    EXPECT_EQ("Error - draw_page/ftype bad.\r\nError - draw_page/ftype bad.\r\n", captured);
    EXPECT_EQ("BAD", text(1, 0, 3));
    EXPECT_EQ(' ', ch(1, 10));
    EXPECT_EQ(' ', ch(2, 10));
    EXPECT_EQ('C', ch(3, 10));
}

} // namespace
