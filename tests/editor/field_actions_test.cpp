// The field actions as the editor runs them: the invoice's total, tax and amount due, the
// cost-to-complete total, the skip rules, question highlighting, the changed test, and
// nothing drawn while screen output is off.
#include "editor/field_actions.h"
#include "editor/field_helpers.h"
#include "editor_fixture.h"

namespace {

struct Actions : EditorTest {
    // Makes field `id` current on its drawn screen, as the editor does on entering it.
    static void enter(const char* id) {
        int s = -1, number = 0;
        ASSERT_NE(nullptr, find_field(id, &s, &number)) << id;
        if (editor().page_letter != screen_table()[s].letter ||
            editor().screen_number != screen_number(s) - 1)
            show(s);
        editor().field = number - 1;
        take_undo_copy(screen_table()[s].fields, number - 1);
    }
    // Types `text` into the current field and leaves it with `key` towards field `next`.
    static int leave(const char* id, const char* text, int next, int key = key_enter) {
        enter(id);
        set(id, text);
        return leave_actions(next, key);
    }
};

TEST_F(Actions, InvoiceTotalTaxAndAmountDue) {
    EXPECT_EQ(8, leave("E-1-8", "100", 8));
    EXPECT_EQ("    100.00", value("E-1-17"));
    EXPECT_EQ("      0.00", value("E-1-19")); // no tax rate yet
    EXPECT_EQ("    100.00", value("E-1-21"));
    EXPECT_EQ("    100.00", text(14, 59, 10));
    EXPECT_EQ("    100.00", text(17, 59, 10));
    EXPECT_TRUE(coloured(17, 59, 10, 8));

    leave("E-1-18", "7.5", 18); // the rate: tax, then the amount due
    EXPECT_EQ("      7.50", value("E-1-19"));
    EXPECT_EQ("    107.50", value("E-1-21"));
    EXPECT_EQ("      7.50", text(15, 59, 10));

    leave("E-1-16", "50", 16); // the fifth amount: total, tax, amount due
    EXPECT_EQ("    150.00", value("E-1-17"));
    EXPECT_EQ("     11.25", value("E-1-19"));
    EXPECT_EQ("    161.25", value("E-1-21"));

    leave("E-1-20", "61.25", 20); // amount paid: only the amount due
    EXPECT_EQ("    150.00", value("E-1-17"));
    EXPECT_EQ("    100.00", value("E-1-21"));
    EXPECT_EQ("    100.00", text(17, 59, 10));
}

TEST_F(Actions, UnchangedFieldComputesNothing) {
    set("E-1-8", "100");
    set("E-1-17", "stale");
    set("E-1-21", "stale");
    enter("E-1-8");
    EXPECT_EQ(8, leave_actions(8, key_enter));
    EXPECT_EQ("stale", value("E-1-17"));
    EXPECT_EQ("stale", value("E-1-21"));
}

TEST_F(Actions, EmptyDetailLinesAreSkippedForward) {
    const struct {
        const char* description;
        const char* amount;
        int from, next, key, want;
    } cases[] = {
        {"", "", 6, 7, key_enter, 16},  // E-1-7 empty with its amount: to E-1-17
        {"", "", 14, 15, key_down, 16}, // the last detail line too
        {"", "", 6, 7, key_tab, 7},     // Tab never skips
        {"", "", 6, 7, key_shift_tab, 7},
        {"", "", 6, 5, key_up, 5},             // backwards
        {"Appraisal", "", 6, 7, key_enter, 7}, // a description
        {"", "250", 6, 7, key_enter, 7},       // an amount
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.from << " key " << c.key);
        field_def* fields = screen_table()[6].fields;
        std::strcpy(fields[c.from].value, c.description);
        std::strcpy(fields[c.from + 1].value, c.amount);
        show(6);
        editor().field = c.from;
        take_undo_copy(fields, c.from);
        EXPECT_EQ(c.want, leave_actions(c.next, c.key));
    }
}

TEST_F(Actions, CostTotalUpdatesBTwoFiveOnAndOffItsScreen) {
    set("B-1-4", "200");
    set("B-2-2", "30");
    set("B-2-4", "4");
    show(1);
    auto before = video_copy();
    leave("B-1-2", "1500", 2); // on B-1: B-2-5 is not on the screen
    EXPECT_EQ("       1734", value("B-2-5"));
    EXPECT_EQ(before, video_copy());

    leave("B-2-4", "6", 4); // on B-2 it is redrawn
    EXPECT_EQ("       1736", value("B-2-5"));
    EXPECT_EQ("       1736", text(20, 66, 11));

    leave("B-2-1", "text", 1); // not a cost figure
    set("B-2-2", "1030");
    leave("B-2-3", "text", 3);
    EXPECT_EQ("       1736", value("B-2-5"));
}

TEST_F(Actions, SkipRulesOfTheYesNoQuestions) {
    const struct {
        const char* group; // the head; the member and the comment follow it
        const char* head;  // cell values
        const char* member;
        const char* comment;
        int next, key, want;
    } cases[] = {
        {"C-1-1", "X", "", "", 2, '1', 3},        // Yes, no comment: past C-1-3
        {"C-1-1", "X", "", "comment", 2, '1', 2}, // a comment to read
        {"C-1-1", "", "X", "", 2, '2', 2},        // No: the comment is wanted
        {"C-1-1", "X", "", "", 2, key_tab, 2},    // Tab never skips
        {"C-1-4", "X", "", "", 5, '1', 6},        // past C-1-6: the end of the list
        {"C-1-4", "X", "", "", 6, key_enter, 6},  // one past the end is past the stop count
        {"C-2-1", "", "X", "", 2, '2', 3},        // No on C-2: past C-2-3
        {"C-2-1", "X", "", "", 2, '1', 2},
        {"C-2-4", "", "X", "", 5, '2', 6},    // past C-2-6 to C-2-7
        {"C-2-4", "", "X", "", 1, key_up, 1}, // backwards
        {"D-1-1", "", "X", "", 2, '2', 3},    // NOT COMPLETED: past the date
        {"D-1-1", "", "X", "3/1/90", 2, '2', 2},
        {"D-1-1", "X", "", "", 2, '1', 2}, // COMPLETED
        {"D-1-1", "", "X", "", 2, key_shift_tab, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " head '" << c.head << "' member '"
                                        << c.member << "' next " << c.next);
        int s = -1, number = 0;
        field_def* head = find_field(c.group, &s, &number);
        ASSERT_NE(nullptr, head);
        std::strcpy(head[0].value, c.head);
        std::strcpy(head[1].value, c.member);
        std::strcpy(head[2].value, c.comment);
        enter(c.group);
        EXPECT_EQ(c.want, leave_actions(c.next, c.key));
    }
}

TEST_F(Actions, QuestionLightsUpWithItsField) {
    const struct {
        const char* id;
        int row;
        const char* start;
    } cases[] = {
        {"B-2-5", 19, "TOTAL ESTIMATED REMAINING"}, {"C-1-1", 5, "At the time of inspection"},
        {"C-2-1", 3, "Are there any economic"},     {"C-2-4", 11, "Have any SIGNIFICANT CHANGES"},
        {"C-2-7", 20, "Because of these changes,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        int s = -1, number = 0;
        find_field(c.id, &s, &number);
        show(s);
        int n = static_cast<int>(std::strlen(c.start));
        ASSERT_EQ(c.start, text(c.row, 2, n));
        EXPECT_TRUE(coloured(c.row, 2, n, 4));
        EXPECT_EQ(number - 1, entry_actions(number - 1, 0));
        EXPECT_TRUE(coloured(c.row, 2, n, 5));
        editor().field = number - 1;
        leave_actions(number, key_enter);
        EXPECT_TRUE(coloured(c.row, 2, n, 4));
    }
    show(4); // C-2-2 and C-2-3 have no question of their own
    auto before = video_copy();
    EXPECT_EQ(2, entry_actions(2, 0));
    EXPECT_EQ(before, video_copy());
}

TEST_F(Actions, NothingIsDrawnWithScreenOutputOff) {
    set("E-1-18", "10");
    show(6);
    editor().screen_output = false;
    auto before = video_copy();
    leave("E-1-10", "80", 10);
    EXPECT_EQ(before, video_copy());
    EXPECT_EQ("     80.00", value("E-1-17"));
    EXPECT_EQ("      8.00", value("E-1-19"));
    EXPECT_EQ("     88.00", value("E-1-21"));
    show(1);
    editor().screen_output = false;
    before = video_copy();
    leave("B-1-2", "5", 2);
    EXPECT_EQ(before, video_copy());
    show(4);
    editor().screen_output = false;
    before = video_copy();
    entry_actions(0, 0);
    EXPECT_EQ(before, video_copy());
}

TEST_F(Actions, ChangedTestComparesTheUndoCopy) {
    set("B-1-1", std::string(150, 'a').c_str());
    field_def* f = find_field("B-1-1");
    take_undo_copy(screen_table()[1].fields, 0);
    EXPECT_EQ(std::string(100, 'a'), editor().undo_text);
    EXPECT_FALSE(field_changed(*f));
    f->value[40] = 'b';
    EXPECT_TRUE(field_changed(*f));

    set("C-1-1", "");
    set("C-1-2", "X");
    take_undo_copy(screen_table()[3].fields, 0);
    ASSERT_EQ(2, editor().undo_cell_count);
    EXPECT_EQ(0, editor().undo_cells[0][0]);
    EXPECT_EQ('X', editor().undo_cells[1][0]);
    take_undo_copy(screen_table()[3].fields, 2); // no group
    EXPECT_EQ(0, editor().undo_cell_count);
}

TEST_F(Actions, RedrawShowsTheInputColourAsTheValueColour) {
    char v[] = "ab";
    field_def custom{0, 0, "", NUMBER, 5, 10, 5, 6, 0, v}; // colour index 6, as H-1's fields
    field_def total{0, 0, "", NUMBER, 6, 10, 5, 0x28, 0, v};
    clear_screen(11);
    redraw_field(custom);
    redraw_field(total);
    EXPECT_EQ("ab___", text(5, 10, 5));
    EXPECT_TRUE(coloured(5, 10, 5, 7));
    EXPECT_EQ("ab___", text(6, 10, 5));
    EXPECT_TRUE(coloured(6, 10, 5, 8));
}

} // namespace
