// Entering the addendum editor from a TEXT field (the text cut into the section's lines, the
// "Import Addendum Field?" take-back and its options, the marker) and from the sections menu
// (the "*" marks, the chosen section made the current field's).
#include "addendum/addendum_editor_fixture.h"
#include "addendum/addendum_hooks.h"
#include "common/named_cases.h"
#include "menu/menu_hooks.h"
#include "text/text_hooks.h"

namespace {

// Drives the addendum editor through a scripted key queue and checks what ends up in the field,
// the section's lines, the stored field text and the screen. The fixture wires the hooks and
// records row 24 at each key read; open() then runs one whole visit, from showing the field to its
// closing Esc. The last two tests go round open() and call the entry points directly.
const std::string marker = "See Attached Addendum.";

struct Entry : AddendumEditorTest {
    // Static because the lambda given to store_field captures nothing and so has no fixture object
    // to reach it through; SetUp resets it for each test.
    static std::string& stored() {
        static std::string s;
        return s;
    }
    std::vector<std::string> status_rows; // row 24 each time a key was read

    void SetUp() override {
        AddendumEditorTest::SetUp();
        stored() = "<none>";
        section_entry().field_layout = layout_of("C-1-3"); // 160 characters
        addendum_hooks().store_field = [](const char* t) { stored() = t; };
        set_text_field("C-1-3", 0);
        text_hooks().open_addendum = open_field_addendum;
        keys.before_read = [this] { status_rows.push_back(cells(24, 0, 30)); };
    }
    // Field C-1-3 shown with `text` and edited: Alt-A, then `in_addendum` (the keys of the
    // editor, Esc and any answer), then Esc to end the field.
    void open(const std::string& text, const std::vector<uint16_t>& in_addendum) {
        open_field("C-1-3", text.c_str());
        keys.keys = {key_alt_a};
        keys.keys.insert(keys.keys.end(), in_addendum.begin(), in_addendum.end());
        keys.keys.push_back(key_esc);
        text_field_edit(0);
        // The last Esc must still be there for the caller after text_field_edit returns; reading
        // it here also empties the queue for the next check.
        EXPECT_EQ(get_key(), key_esc);
        EXPECT_TRUE(keys.keys.empty()) << "keys left unread";
    }
    // Looks through the recorded rows, because the question is no longer on row 24 once the editor
    // has closed.
    bool asked() const {
        for (const std::string& r : status_rows)
            if (r.find("Import Addendum Field?") != std::string::npos) return true;
        return false;
    }
};

TEST_F(Entry, ShortTextMovesInAndNoLeavesTheMarker) {
    build(test_section, {{"", 0}});
    const std::string form_row = cells(12, 0, 80);
    open("Short comment", {'!', key_esc, 'n'});
    EXPECT_TRUE(asked());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Short comment!"}));
    EXPECT_EQ(line(), marker);
    EXPECT_EQ(stored(), marker);
    EXPECT_EQ(cells(8, 20, 22), marker); // the field shown again
    // The window is gone: the rows under it are as they were when Alt-A was typed.
    EXPECT_EQ(cells(12, 0, 80), form_row);
    // The first record was made before Alt-A was read, so it shows row 24 without the window.
    EXPECT_EQ(cells(24, 0, 30), status_rows.front());
    EXPECT_FALSE(text_editor().addendum);
    expect_sound_pool();
}

// Enter splits the text into two lines, and taking it back joins them with one space; the section
// keeps its first line, now empty, rather than losing it.
TEST_F(Entry, YesTakesTheTextBackAndLeavesTheSectionEmpty) {
    auto head = build(test_section, {{"", 0}});
    open("Short comment", {key_enter, 'm', 'o', 'r', 'e', key_esc, 'Y'});
    EXPECT_EQ(line(), "Short comment more");
    EXPECT_EQ(stored(), "Short comment more");
    EXPECT_EQ(section(), (std::vector<text_line>{{"", 0}}));
    EXPECT_EQ(pool().head[test_section], head[0]);
    mark_section_items();
    EXPECT_EQ(sections_menu_data().items[test_section][1], ' ');
    expect_sound_pool();
}

TEST_F(Entry, TheOptionsImportWithoutAskingAndWriteTheMarkerInCapitals) {
    build(test_section, {{"", 0}});
    setting(ls::import_without_asking) = 1;
    open("Typed here", {key_esc});
    EXPECT_FALSE(asked());
    EXPECT_EQ(line(), "Typed here");

    setting(ls::import_without_asking) = 0;
    setting(ls::all_capitals) = 1;
    open("Typed here", {key_esc, 'N'});
    EXPECT_EQ(line(), "SEE ATTACHED ADDENDUM.");
    // Opened again from the marker, the section is not empty: nothing moves in, and the
    // marker (in any case) still offers the text back.
    open(line(), {key_esc, 'Y'});
    EXPECT_EQ(line(), "Typed here");
}

// The 159 characters fit the field's 160, but the two typed ones make 161. In the cut, line two
// holds 23 x, the space and 53 y, 77 in all, because that space lies too far back to break at.
TEST_F(Entry, TextTooLongForTheFieldIsNotOfferedBack) {
    build(test_section, {{"", 0}});
    const std::string text = std::string(100, 'x') + " " + std::string(58, 'y');
    open(text, {'z', 'z', key_esc});
    EXPECT_FALSE(asked());
    EXPECT_EQ(line(), marker);
    EXPECT_EQ(texts(), (std::vector<std::string>{std::string(77, 'x'),
                                                 std::string(23, 'x') + " " + std::string(53, 'y'),
                                                 std::string(5, 'y') + "zz"}));
}

struct piece_case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};
void PrintTo(const piece_case& c, std::ostream* os) {
    *os << c.name; // by its name, not as the bytes of the object
}

class HandOver : public Entry, public ::testing::WithParamInterface<piece_case> {};

TEST_P(HandOver, CutsTheFieldIntoLines) {
    build(test_section, {{"", 0}});
    open(GetParam().text, {key_esc, 'N'});
    EXPECT_EQ(texts(), GetParam().lines);
}

// Each unit is ten characters with its closing space, so units(9) is 90 long and has a space at
// every tenth character.
std::string units(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "abcdefghi ";
    return s;
}

// With 77 characters to a line, the first case breaks at the space in position 70, leaving 69
// characters and a rest of 20. The hyphen in position 71 stays, making 71 and 20. In the last case
// the space is at 61, 16 before the limit, so the cut comes at 77 and leaves 14.
INSTANTIATE_TEST_SUITE_P(
    Addendum, HandOver,
    ::testing::Values(piece_case{"AtTheLastSpaceWhichIsDropped",
                                 units(9),
                                 {units(6) + "abcdefghi", "abcdefghi abcdefghi "}},
                      piece_case{"AfterAHyphenWhichStays",
                                 std::string(70, 'a') + "-" + std::string(20, 'b'),
                                 {std::string(70, 'a') + "-", std::string(20, 'b')}},
                      piece_case{"AfterSeventySevenWithoutABreak",
                                 std::string(90, 'c'),
                                 {std::string(77, 'c'), std::string(13, 'c')}},
                      piece_case{"ABreakFurtherBackThanTenIsNotUsed",
                                 std::string(60, 'd') + " " + std::string(30, 'e'),
                                 {std::string(60, 'd') + " " + std::string(16, 'e'),
                                  std::string(14, 'e')}}),
    case_name{});

TEST_F(Entry, OwnTextBesideASectionWithTextIsLeftAlone) {
    build(test_section, {{"Earlier addendum", line_para_end}});
    open("Field's own words", {key_esc});
    EXPECT_FALSE(asked());
    EXPECT_EQ(line(), "Field's own words");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Earlier addendum"}));
}

// Ctrl-Y empties the section's one line, so the marker would point at nothing; the field and its
// stored copy both end empty.
TEST_F(Entry, TheMarkerOfAnEmptiedSectionIsCleared) {
    build(test_section, {{"gone soon", 0}});
    open(marker, {key_ctrl('Y'), key_esc});
    EXPECT_EQ(line(), "");
    EXPECT_EQ(stored(), "");
}

TEST_F(Entry, WithoutAFreeLineNothingOpens) {
    // Section 0 takes up the whole pool, so the test section can get no line; the queued Esc shows
    // whether the editor read a key.
    build(0, std::vector<text_line>(pool_lines, text_line{"x", 0}));
    keys.keys = {key_esc};
    open_field("C-1-3", "abc");
    open_field_addendum();
    EXPECT_EQ(line(), "abc");
    EXPECT_EQ(pool().head[test_section], no_line);
    EXPECT_EQ(keys.keys.size(), 1u); // no key was read
    keys.keys.clear();
}

TEST_F(Entry, SectionsMenuMarksSectionsWithTextAndOpensTheChosenOne) {
    static std::string selected;
    selected = "<none>";
    menu_hooks().select_field = [](const char* id) { selected = id; };
    build(0, {{"Intro", line_para_end}});
    build(test_section, {{"Default words.", line_default | line_para_end}});
    std::vector<std::string> item_rows, item_colours;
    keys.before_read = [&] {
        item_rows.push_back(cells(12, 20, 40));
        item_colours.push_back(colours(12, 20, 1));
    };
    // c and Enter choose the section, New is typed as a second line, the first Esc leaves the
    // editor and the second the menu.
    keys.keys = {'c', key_enter, 'N', 'e', 'w', key_esc, key_esc};
    sections_menu();
    EXPECT_TRUE(keys.keys.empty());
    EXPECT_EQ(selected, "C-1-3");
    EXPECT_STREQ(text_editor().field_name, "C-1-3");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Default words.", "New"}));
    ASSERT_FALSE(item_rows.empty());
    const std::string item = " C. Plumbing and Electrical Comments";
    // Default words alone do not earn the star; the typed line does.
    EXPECT_EQ(item_rows.front().substr(0, item.size() + 1), " " + item);
    EXPECT_EQ(item_rows.back().substr(0, item.size() + 1), "*" + item);
    EXPECT_EQ(item_colours.back(), "5"); // the last choice is selected again
    mark_section_items();
    EXPECT_EQ(sections_menu_data().items[0][1], '*');
    EXPECT_EQ(sections_menu_data().items[1][1], ' ');
}

} // namespace
