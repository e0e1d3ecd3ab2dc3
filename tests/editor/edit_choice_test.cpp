// Choice groups and hot boxes: the key set, the apostrophe's own mark, the shifted digits,
// emptying, keys of no use, the free text of a CHOICE_TEXT head; and finishing NUMBER,
// ADJUST and RTEXT values.
#include "edit_loop_fixture.h"
#include "editor/choice_key.h"
#include "editor/field_helpers.h"
#include "editor/finish_value.h"

#include <string>
#include <vector>

namespace {

using Choices = EditLoopTest;

TEST_F(Choices, KeysOnC1_1) {
    struct {
        const char* name;
        const char *yes, *no;  // C-1-1 and C-1-2 before
        std::vector<int> keys; // F1 follows
        const char *yes_after, *no_after;
        const char* then;   // field id after the last key
        const char* cells;  // shown at (6,34) and (6,40)
        int cell_colour[2]; // their colour indexes
        uint32_t bells;
    } const cases[] = {
        {"2 marks No", "", "", {'2'}, "", "X", "C-1-3", "_X", {6, 7}, 0},
        {"1 moves the mark back", "", "X", {'1'}, "X", "", "C-1-4", "X_", {7, 6}, 0},
        {"q clears both", "X", "", {'q'}, "", "", "C-1-1", "12", {6, 6}, 1},
        {"Shift-2 adds a mark", "X", "", {'@'}, "X", "X", "C-1-1", "XX", {7, 7}, 0},
        {"Shift-3 has no cell", "X", "", {'#'}, "X", "", "C-1-1", "X_", {7, 6}, 1},
        {"apostrophe mark", "X", "", {'\'', '2', '*'}, "", "*", "C-1-3", "_*", {6, 7}, 0},
        {"apostrophe, no printable mark",
         "X",
         "",
         {'\'', '2', key_f5},
         "X",
         "",
         "C-1-1",
         "X_",
         {7, 6},
         1},
        {"apostrophe, no such cell", "X", "", {'\'', '3'}, "", "", "C-1-1", "12", {6, 6}, 1},
        {"space empties", "X", "", {' '}, "", "", "C-1-1", "__", {6, 6}, 0},
        {"0 shows the numbers", "", "X", {'0'}, "", "", "C-1-1", "12", {6, 6}, 0},
        {"Enter keeps the mark", "", "X", {key_enter}, "", "X", "C-1-3", "_X", {6, 7}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_editor();
        reads.clear();
        plat::session().bells = 0;
        set("C-1-1", c.yes);
        set("C-1-2", c.no);
        for (int k : c.keys) type({k});
        type({key_f1});
        EXPECT_EQ(key_f1, edit_pages('C', 0, 0));
        EXPECT_EQ(c.yes_after, value("C-1-1"));
        EXPECT_EQ(c.no_after, value("C-1-2"));
        EXPECT_EQ(c.then, reads.back().id);
        EXPECT_EQ(c.cells, text(6, 34, 1) + text(6, 40, 1));
        EXPECT_EQ(c.cell_colour[0], colour(6, 34));
        EXPECT_EQ(c.cell_colour[1], colour(6, 40));
        EXPECT_EQ(c.bells, bells());
    }
}

TEST_F(Choices, ApostropheShowsTheCursorOnTheChosenCell) {
    type({'\'', '2', 'Z', key_f1});
    EXPECT_EQ(key_f1, edit_pages('C', 0, 0));
    ASSERT_EQ(4u, reads.size());
    EXPECT_EQ(6, reads[2].row);
    EXPECT_EQ(40, reads[2].col);
}

TEST_F(Choices, APrintableKeyTakenByAHotBoxIsForgotten) {
    // A hot box as the custom screen's only field: "B" typed into it ends the screen, and
    // the question's Enter moves on instead of going to page B.
    field_def* box = find_field("H-1-1");
    ASSERT_NE(nullptr, box);
    box->ftype = HOT_BOX;
    box->width = 1;
    type({'B', key_enter});
    EXPECT_EQ(0, edit_pages('H', 1, 1));
    EXPECT_EQ("B", value("H-1-1"));
    EXPECT_TRUE(question_shown(reads[1]));
}

TEST_F(Choices, MenuTakesOnlyItsDigits) {
    field_def* g = screen_field('G', 0, 0);
    ASSERT_NE(nullptr, g);
    editor().page_letter = 'G';
    show(8);
    EXPECT_EQ(5, choice_key(g, nullptr, 1, '3', 4)); // G-1-4 marked, on to G-1-6
    EXPECT_EQ("X", value("G-1-4"));
    EXPECT_EQ("", value("G-1-2"));

    for (int k : {'!', '\''}) {
        plat::session().bells = 0;
        EXPECT_EQ(1, choice_key(g, nullptr, 1, k, 4));
        EXPECT_EQ(1u, bells());
        EXPECT_EQ("", value("G-1-4"));
        EXPECT_EQ("1234", text(4, 21, 1) + text(5, 21, 1) + text(6, 21, 1) + text(7, 21, 1));
    }
}

// A CHOICE_TEXT head with two members and a hot box, in a list of the test's own.
struct OwnGroup : EditLoopTest {
    char head[21] = "";
    char m1[2] = "";
    char m2[2] = "";
    char box[2] = "";
    field_def list[5] = {
        {5, 2, "Kind:", CHOICE_TEXT, 5, 10, 20, 7, 2, head},
        {0, 0, "", MEMBER, 5, 15, 1, 7, 0, m1},
        {0, 0, "", MEMBER, 5, 20, 1, 7, 0, m2},
        {7, 2, "Box:", HOT_BOX, 7, 10, 1, 7, 0, box},
        {0, 0, "", ftype_end, 0, 0, 0, 0, 0, nullptr},
    };
    layout_def layouts[max_layouts] = {};
};

TEST_F(OwnGroup, ChoiceTextHeadTakesAMarkOrFreeText) {
    std::strcpy(head, "old text");
    put_text(5, 10, head, 7);
    EXPECT_EQ(3, choice_key(list, layouts, 0, '3', 3));
    EXPECT_EQ("", std::string(head));
    EXPECT_EQ("X", std::string(m2));
    EXPECT_EQ("_    _    X", text(5, 10, 11));

    // Any other key starts the head's text; the key that ends it is handed back.
    type({'b', key_enter});
    EXPECT_EQ(0, choice_key(list, layouts, 0, 'a', 3));
    EXPECT_EQ("ab", std::string(head));
    EXPECT_EQ("", std::string(m2));
    EXPECT_EQ(key_enter, peek_key());
    EXPECT_EQ("ab", text(5, 10, 2));
    EXPECT_EQ(std::string(20, ' '), text(24, 1, 20));
    EXPECT_EQ(6, colour(24, 1));
    reset_pushback();

    // Left only moves into the text: with nothing typed the head ends up empty.
    std::strcpy(head, "X");
    type({key_enter});
    EXPECT_EQ(0, choice_key(list, layouts, 0, key_left, 3));
    EXPECT_EQ("", std::string(head));
    EXPECT_EQ("_    _    _", text(5, 10, 11));
    reset_pushback();

    // A shifted digit marks a member without emptying the head's text.
    std::strcpy(head, "some text");
    EXPECT_EQ(0, choice_key(list, layouts, 0, '@', 3));
    EXPECT_EQ("some text", std::string(head));
    EXPECT_EQ("X", std::string(m1));
}

TEST_F(OwnGroup, SpaceBlanksTheHeadsTextArea) {
    std::strcpy(head, "free text here");
    put_text(5, 10, head, 7);
    EXPECT_EQ(0, choice_key(list, layouts, 0, ' ', 3));
    EXPECT_EQ("", std::string(head));
    EXPECT_EQ("_    _    _", text(5, 10, 11));
    EXPECT_EQ(11, colour(5, 11));
    EXPECT_EQ('e', ch(5, 21)); // past the last cell the old text stays
}

TEST_F(OwnGroup, HotBoxTakesAnyPrintableKey) {
    EXPECT_EQ(4, choice_key(list, layouts, 3, 'k', 0));
    EXPECT_EQ("k", std::string(box));
    EXPECT_EQ('k', ch(7, 10));
    EXPECT_EQ(7, colour(7, 10));
    for (int k : {key_up, key_left, key_f7, key_ctrl_left, key_ctrl_a})
        EXPECT_EQ(3, choice_key(list, layouts, 3, k, 0));
    EXPECT_EQ(0u, bells());
    EXPECT_EQ(3, choice_key(list, layouts, 3, key_home, 0));
    EXPECT_EQ(1u, bells());
    EXPECT_EQ(3, choice_key(list, layouts, 3, ' ', 0));
    EXPECT_EQ("", std::string(box));
    EXPECT_EQ('_', ch(7, 10));
}

// ---- finishing values ----------------------------------------------------------------------

TEST_F(Choices, FinishingNumbersAndRightAlignedTexts) {
    std::memcpy(settings() + ls::zero_texts + 16, "N/A", 4); // zero-text entry 1
    struct {
        const char* name;
        uint8_t ftype;
        uint8_t attr;
        int width;
        uint8_t signed_option;
        const char* typed;
        int key;
        const char* result;
    } const cases[] = {
        {"number", NUMBER, 0, 11, 0, "1500", key_enter, "       1500"},
        {"number by Tab", NUMBER, 0x20, 8, 0, "2.5", key_tab, "    2.50"},
        {"number by Shift-Tab", NUMBER, 0, 6, 0, "12K", key_shift_tab, "   12K"},
        {"number left by Down", NUMBER, 0, 11, 0, "1500", key_down, "1500"},
        {"not a number", NUMBER, 0, 11, 0, "12abc", key_enter, "12abc"},
        {"zero text typed", 0x10 | NUMBER, 0, 6, 0, " n/a ", key_enter, "   N/A"},
        {"zero text of another entry", NUMBER, 0, 6, 0, "n/a", key_enter, "n/a"},
        {"adjust with the sign option", ADJUST, 0, 6, 1, "25", key_enter, "   +25"},
        {"adjust without it", ADJUST, 0, 6, 0, "+25", key_enter, "    25"},
        {"right text", RTEXT, 0, 10, 0, "abc", key_enter, "       abc"},
        {"right text, trailing blanks", RTEXT, 0, 10, 0, " ab  ", key_tab, "        ab"},
        {"blank right text", RTEXT, 0, 10, 0, "   ", key_enter, "   "},
        {"right text left by F9", RTEXT, 0, 10, 0, "abc", key_f9, "abc"},
        {"plain text", TEXT, 0, 10, 0, "abc", key_enter, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings()[ls::signed_numbers] = c.signed_option;
        field_def f{3, 2, "", c.ftype, 3, 20, static_cast<int16_t>(c.width), c.attr, 0, nullptr};
        char text_buf[64] = {};
        std::strcpy(text_buf, c.typed);
        put_text(3, 20, "##########", 1);
        finish_value(f, text_buf, c.key);
        EXPECT_EQ(c.result, std::string(text_buf));
        if (std::string(c.result) != c.typed) {
            EXPECT_EQ(c.result, text(3, 20, c.width));
            EXPECT_EQ(7, colour(3, 20));
        } else {
            EXPECT_EQ("##########", text(3, 20, 10)); // nothing shown
        }
    }
}

} // namespace
