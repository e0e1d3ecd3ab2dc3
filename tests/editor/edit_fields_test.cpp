// Editing the fields of a screen: entering a field (label, field id, status words), the moves
// of Tab, Shift-Tab, Right and the previous field, F2, the calculator, the seams of later
// layers, and finishing numbers typed into NUMBER fields.
#include "edit_loop_fixture.h"
#include "form/shared_run.h"

#include <string>
#include <vector>

namespace {

using Fields = EditLoopTest;

TEST_F(Fields, EnteringAFieldHighlightsItsLabelAndShowsItsIdAndKind) {
    type({key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    ASSERT_EQ(2u, reads.size());
    EXPECT_EQ("A-1-1", reads[0].id);
    EXPECT_EQ(5, reads[0].colour_at(8, 17));
    EXPECT_EQ(4, reads[1].colour_at(8, 17));
    EXPECT_EQ(5, reads[1].colour_at(10, 17));
    EXPECT_EQ(" TEXT ", reads[0].status.substr(74, 6));
    EXPECT_EQ(1, reads[0].colour_at(24, 74));
    EXPECT_EQ(8, reads[0].row);
    EXPECT_EQ(34, reads[0].col);
}

TEST_F(Fields, StatusShowsAddendWhenTheFieldNamesASection) {
    editor_hooks().section_state = [](const char* id) {
        std::string s = id;
        return s == "B-1-1" ? 1 : s == "B-1-3" ? 0 : -1;
    };
    type({key_enter, key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    ASSERT_EQ(3u, reads.size());
    EXPECT_EQ("ADDEND", reads[0].status.substr(74, 6));
    EXPECT_EQ(1, reads[0].colour_at(24, 74));
    EXPECT_EQ("NUMBER", reads[1].status.substr(74, 6));
    EXPECT_EQ("ADDEND", reads[2].status.substr(74, 6));
    EXPECT_EQ(2, reads[2].colour_at(24, 74));
}

TEST_F(Fields, TabAndShiftTabGoAlongTheValueRow) {
    for (int n = 0; n < 4; ++n) type({key_enter});
    type({key_tab, key_tab, key_shift_tab, key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_EQ((std::vector<std::string>{"A-1-1", "A-1-2", "A-1-3", "A-1-4", "A-1-5", "A-1-6",
                                        "A-1-5", "A-1-6"}),
              ids());

    // Alone on its row, the field stays.
    reads.clear();
    type({key_tab, key_shift_tab, key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_EQ((std::vector<std::string>{"A-1-1", "A-1-1", "A-1-1"}), ids());
}

TEST_F(Fields, RightAtTheEndOfTheTextGoesOnEditingWhereItEnded) {
    set("A-1-1", "ABC");
    type({key_right, key_right, key_right, key_right, 'D', key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_EQ("ABCD", value("A-1-1"));
}

TEST_F(Fields, PreviousFieldPassesOverCalculatedAndMemberFields) {
    // E-1-22 back over the CALC field E-1-21; forward from E-1-20 over it again.
    shared_run().remembered_field = 21;
    type({key_up, key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('E', 1, 1));
    EXPECT_EQ((std::vector<std::string>{"E-1-22", "E-1-20", "E-1-22"}), ids());

    // C-1-3 back over the member C-1-2 onto the head.
    reads.clear();
    shared_run().remembered_field = 2;
    type({key_f5, key_f1});
    EXPECT_EQ(key_f1, edit_pages('C', 0, 0));
    EXPECT_EQ((std::vector<std::string>{"C-1-3", "C-1-1"}), ids());
}

TEST_F(Fields, F2SavesAndStays) {
    type({key_f2, key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_EQ((std::vector<int>{1}), save_reads);
    EXPECT_EQ("A-1-1", reads[1].id);
    EXPECT_EQ(std::string(22, ' '), reads[1].status.substr(0, 22));

    // At the end-of-screen question: the save, then the question again; a save the user
    // gave up changes nothing there.
    for (int answer : {0, 1}) {
        save_reads.clear();
        reads.clear();
        save_answer = answer;
        const int before = keys.reads;
        type({key_f10, key_f2, 'N', key_f1});
        EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
        EXPECT_EQ((std::vector<int>{before + 2}), save_reads);
        EXPECT_TRUE(question_shown(reads[2]));
        EXPECT_EQ("A-1-1", reads[3].id);
    }
}

TEST_F(Fields, CalculatorTotalBecomesTheValueAndEditingGoesOnAfterIt) {
    type({key_enter, key_alt_equals});
    type("2x3");
    type({key_f3, key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    EXPECT_EQ("          6", value("B-1-2"));
    EXPECT_EQ("          6", text(12, 67, 11));

    // Esc leaves the text as it was.
    set("B-1-2", "12");
    type({key_enter, key_alt_equals, '5', key_esc, key_f1});
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    EXPECT_EQ("12", value("B-1-2"));
}

TEST_F(Fields, LaterCommandsBeepUntilTheirSeamsAreFilled) {
    for (int k : {key_f6, key_alt_x, key_alt_o, key_alt_a}) {
        SCOPED_TRACE(k);
        reads.clear();
        plat::session().bells = 0;
        type({k, key_f1});
        EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
        EXPECT_EQ(1u, bells());
        EXPECT_EQ("A-1-1", reads[1].id);
    }
}

struct seam_calls {
    int documents = 0, extracts = 0, claims = 0;
};
seam_calls calls;

TEST_F(Fields, FilledSeamsAreCalledAndTheDocumentMessageStaysUntilTheNextKey) {
    calls = {};
    auto& h = editor_hooks();
    h.apply_document = [](field_def*, int i) {
        ++calls.documents;
        put_text(24, 50, "DOCUMENT MESSAGE", 1);
        return i + 2;
    };
    h.extract = [] { ++calls.extracts; };
    h.release_claims = [] { ++calls.claims; };
    type({key_f4, key_f6, key_alt_x, key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_EQ(1, calls.documents);
    EXPECT_EQ(1, calls.extracts);
    EXPECT_EQ(0u, bells());
    EXPECT_EQ((std::vector<std::string>{"A-1-1", "A-1-1", "A-1-3", "A-1-3", "A-1-4"}), ids());
    EXPECT_EQ("DOCUMENT MESSAGE", reads[2].status.substr(50, 16));
    EXPECT_EQ("DOCUMENT MESSAGE", reads[3].status.substr(50, 16)); // Alt-X keeps it
    EXPECT_EQ(std::string(22, ' '), reads[4].status.substr(50, 22));
    // Claims are given up whenever the field changes: F6, Enter and F1 (leaving the screen).
    EXPECT_EQ(3, calls.claims);
}

// ---- finishing numbers ---------------------------------------------------------------------

TEST_F(Fields, NumberTypedIntoB1IsFormattedAndLettersStayAsTyped) {
    type({key_enter});
    type("1500");
    type({key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    EXPECT_EQ("       1500", value("B-1-2"));
    EXPECT_EQ("       1500", text(12, 67, 11));
    EXPECT_TRUE(coloured(12, 67, 11, 7));

    set("B-1-2", "");
    type({key_enter});
    type("abc");
    type({key_enter, key_f1});
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    EXPECT_EQ("abc", value("B-1-2"));
}

} // namespace
