// The data-entry program's field editing loop driven through qshel: the question at the end
// of a screen, moves between screens and browsing, choice keys, numbers and right-aligned
// texts finished on Enter, F4 outside the menu and the automatic save.
#include "editor_support.h"

namespace {

using e2e::at_of;
using e2e::demo_setup;
using e2e::field_value;
using e2e::text_at;
namespace fs = std::filesystem;

const char* const new_report = "C:\\KVT\\KVT.EXE SMITH.KVT";

// Ends any state of the run: F3 asks "Are you sure" on a field (Y takes it), ends the run at
// a question or in the main menu; Esc then quits the file selector.
const char* const finish = " F3 \"Y\" Esc";

fs::path smith(const demo_setup& d) {
    return d.root / "C/KVT/DATA/SMITH.KVT";
}

std::string prefix(const std::string& s, size_t n) {
    return s.substr(0, std::min(n, s.size()));
}

struct answer_case {
    const char* name;
    const char* keys; // typed at "Are these OK <Y/N>? Y" of A-1
    const char* row0; // the start of row 0 afterwards
    const char* row24;
    const char* at; // cursor row and column
};

TEST(EditorMoves, EachAnswerToTheEndOfScreenQuestionOfA1) {
    const std::string menu_title = "                               REINSPECTION FORM";
    const answer_case cases[] = {
        {"enter_takes_yes", "Enter", "B-1-1", "  INSERT", "8 17"},
        {"lower_case_yes", "\"y\"", "B-1-1", "  INSERT", "8 17"},
        {"no_goes_to_the_first_field", "\"N\"", "A-1-1", "  INSERT", "8 34"},
        {"up_goes_to_the_last_field", "Up", "A-1-6", "  INSERT", "15 52"},
        {"digit_5_goes_half_way", "\"5\"", "A-1-4", "  INSERT", "14 35"},
        {"digit_8_rounds_down", "\"8\"", "A-1-5", "  INSERT", "15 23"}, // 0.8 x 6 = 4.8
        {"page_letter_opens_its_page", "\"c\"", "C-1-1", "          ", "6 34"},
        {"f10_browses_the_next_screen", "F10", "B-1-1", "Are these OK <Y/N>? Y", "24 20"},
        {"pgup_on_the_first_screen_shows_it_again", "PgUp", "A-1-1", "Are these OK <Y/N>? Y",
         "24 20"},
        {"other_keys_ask_again", "\"x\" Tab", "A-1-6", "Are these OK <Y/N>? Y", "24 20"},
        {"f1_opens_the_main_menu", "F1", menu_title.c_str(), "", "1 51"},
        {"f3_ends_the_run", "F3", "                                  KVT Reports", " ↑↓ PgUp",
         "24 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo_setup demo(std::string("answer_") + c.name);
        std::string script = std::string("Enter Enter Enter Enter Enter Enter @snap question ") +
                             c.keys + " @snap after" + finish;
        ASSERT_EQ(0, demo.run_keys(script, new_report));
        EXPECT_EQ("A-1-6", prefix(demo.row("question", 0), 5));
        EXPECT_EQ("Are these OK <Y/N>? Y", prefix(demo.row("question", 24), 21));
        EXPECT_EQ("24 20", at_of(demo, "question"));

        EXPECT_EQ(c.row0, prefix(demo.row("after", 0), std::strlen(c.row0)));
        EXPECT_EQ(c.row24, prefix(demo.row("after", 24), std::strlen(c.row24)));
        EXPECT_EQ(c.at, at_of(demo, "after"));
    }
}

struct step {
    const char* snap;
    const char* row0; // field id on row 0
    bool question;    // row 24 holds "Are these OK <Y/N>? Y"
    const char* at;
};

// Up on a screen's first field goes back to the end of the previous screen; PgDn and PgUp
// only show a screen and ask its question at once; "N" then enters its first field.
TEST(EditorMoves, UpPgDnAndPgUpBrowseBetweenScreens) {
    demo_setup demo("browse");
    const char* script = R"(Enter Enter Enter Enter Enter Enter "Y" @snap b1
        Up @snap up_from_b1 Up @snap a1_last Enter "Y" Enter @snap b1_second
        PgDn @snap b2_browsed "N" @snap b2_entered PgUp @snap b1_browsed
        PgDn PgDn @snap c1_browsed "N" @snap c1_entered)";
    ASSERT_EQ(0, demo.run_keys(std::string(script) + finish, new_report));
    const step steps[] = {
        {"b1", "B-1-1", false, "8 17"},
        // The question of A-1 comes at once, past its last field.
        {"up_from_b1", "A-1-7", true, "24 20"},
        {"a1_last", "A-1-6", false, "15 52"},
        {"b1_second", "B-1-2", false, "12 67"},
        {"b2_browsed", "B-2-1", true, "24 20"},
        {"b2_entered", "B-2-1", false, "6 25"},
        {"b1_browsed", "B-1-1", true, "24 20"},
        {"c1_browsed", "C-1-1", true, "24 20"},
        {"c1_entered", "C-1-1", false, "6 34"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.snap);
        EXPECT_EQ(s.row0, prefix(demo.row(s.snap, 0), 5));
        EXPECT_EQ(s.question, demo.row(s.snap, 24).rfind("Are these OK <Y/N>? Y", 0) == 0);
        EXPECT_EQ(s.at, at_of(demo, s.snap));
    }
    EXPECT_EQ("*** PER PLANS & SPECIFICATIONS ***", text_at(demo, "b2_browsed", 1, 23, 34));
    EXPECT_EQ("*** SUBJECT ***", text_at(demo, "up_from_b1", 1, 32, 15));
}

struct choice_step {
    const char* keys;
    const char* field; // field id on row 0 afterwards
    const char* yes;   // the cells of C-1-1 and C-1-2 on row 6
    const char* no;
    int bells;
};

// The Yes/No group of C-1 (key set "12"): a digit marks one cell and moves past the group,
// a shifted digit adds a mark and stays, a key of no use empties the cells, shows their
// numbers and beeps.
TEST(EditorMoves, ChoiceKeysOnC11) {
    demo_setup demo("choice");
    const choice_step steps[] = {
        {"", "C-1-1", "_", "_", 0},
        {"\"2\"", "C-1-3", "_", "X", 0},
        {"Up", "C-1-1", "_", "X", 0},
        // Yes with the comment C-1-3 empty: the comment is passed over.
        {"\"1\"", "C-1-4", "X", "_", 0},
        {"Up Up", "C-1-1", "X", "_", 0},
        {"\"@\"", "C-1-1", "X", "X", 0},
        {"\"q\"", "C-1-1", "1", "2", 1},
        {"\"!\"", "C-1-1", "X", "_", 0},
    };
    std::string script = "PgDn PgDn PgDn \"N\"";
    for (size_t i = 0; i < std::size(steps); ++i)
        script += std::string(" ") + steps[i].keys + " @snap s" + std::to_string(i);
    ASSERT_EQ(0, demo.run_keys(script + finish, new_report));
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto& s = steps[i];
        std::string snap = "s" + std::to_string(i);
        SCOPED_TRACE(std::string("after ") + s.keys);
        EXPECT_EQ(s.field, prefix(demo.row(snap, 0), 5));
        EXPECT_EQ(s.yes, text_at(demo, snap, 6, 34, 1));
        EXPECT_EQ(s.no, text_at(demo, snap, 6, 40, 1));
        EXPECT_EQ(s.bells, e2e::cursor_of(demo, snap).bells);
    }
    // The numbers of emptied cells show in colour index 6, marks in colour index 7.
    EXPECT_EQ(0x1B, e2e::attr_at(demo, "s6", 6, 34));
    EXPECT_EQ(0x1F, e2e::attr_at(demo, "s7", 6, 34));
    EXPECT_EQ("X", field_value(smith(demo), "C-1-1"));
    EXPECT_EQ("", field_value(smith(demo), "C-1-2"));
}

// Enter finishes a NUMBER field with its format (right-aligned, two decimals on the invoice)
// and the invoice totals follow; text that is no number stays as typed. A RIGHTTEXT field of
// the custom page is moved to the right end of its width.
TEST(EditorMoves, NumbersAndRightTextsAreFinishedOnEnter) {
    demo_setup demo("numbers");
    e2e::write_file(demo.root / "C/KVT/KVT.FRM", "\"Reference\",10,RIGHTTEXT\r\n");
    const char* script = R"(F1 "e" Enter Enter Enter Enter Enter Enter "Inspection" Enter
        "1500" @snap typed Enter @snap formatted "Photos" Enter "12x" Enter @snap not_a_number
        Enter Enter "6.5" Enter @snap tax F1 "h" "abc" @snap rtext_typed Enter @snap rtext)";
    ASSERT_EQ(0, demo.run_keys(std::string(script) + finish, new_report));

    // Amount column: row 9 onwards, column 59, width 10; totals rows 14 to 17.
    EXPECT_EQ("1500______", text_at(demo, "typed", 9, 59, 10));
    EXPECT_EQ("__________", text_at(demo, "typed", 14, 59, 10));
    EXPECT_EQ("   1500.00", text_at(demo, "formatted", 9, 59, 10));
    EXPECT_EQ("   1500.00", text_at(demo, "formatted", 14, 59, 10)); // invoice total
    EXPECT_EQ("      0.00", text_at(demo, "formatted", 15, 59, 10)); // tax
    EXPECT_EQ("   1500.00", text_at(demo, "formatted", 17, 59, 10)); // amount due
    EXPECT_EQ("E-1-9", prefix(demo.row("formatted", 0), 5));

    // "12x" is no number: it stays as typed, and counts as the 12 read from it.
    EXPECT_EQ("12x_______", text_at(demo, "not_a_number", 10, 59, 10));
    EXPECT_EQ("   1512.00", text_at(demo, "not_a_number", 14, 59, 10));
    EXPECT_EQ("     98.28", text_at(demo, "tax", 15, 59, 10));
    EXPECT_EQ("   1610.28", text_at(demo, "tax", 17, 59, 10));

    EXPECT_EQ("abc_______", text_at(demo, "rtext_typed", 3, 28, 10));
    EXPECT_EQ(" RTEXT", text_at(demo, "rtext_typed", 24, 74, 6));
    EXPECT_EQ("       abc", text_at(demo, "rtext", 3, 28, 10));

    EXPECT_EQ("   1500.00", field_value(smith(demo), "E-1-8"));
    EXPECT_EQ("12x", field_value(smith(demo), "E-1-10"));
    EXPECT_EQ("   1512.00", field_value(smith(demo), "E-1-17"));
    EXPECT_EQ("   1610.28", field_value(smith(demo), "E-1-21"));
    EXPECT_EQ("       abc", field_value(smith(demo), "H-1-1"));
}

// F4 returns to the main menu only from a stretch the menu opened; elsewhere it leaves the
// field as it is and editing goes on.
TEST(EditorMoves, F4OutsideTheMenuDoesNothing) {
    demo_setup demo("f4_outside");
    ASSERT_EQ(0, demo.run_keys(std::string("Enter \"ab\" F4 @snap f4 Enter @snap next") + finish,
                               new_report));
    EXPECT_EQ("A-1-2", prefix(demo.row("f4", 0), 5));
    EXPECT_EQ("ab___", text_at(demo, "f4", 10, 27, 5));
    EXPECT_EQ("    ", text_at(demo, "f4", 24, 10, 4)); // no "MENU"
    EXPECT_EQ("10 27", at_of(demo, "f4"));
    EXPECT_EQ("A-1-3", prefix(demo.row("next", 0), 5));
    EXPECT_EQ("ab", field_value(smith(demo), "A-1-2"));
}

struct autosave_case {
    const char* name;
    const char* moves; // after A-1-1 is typed on the first arrival
    bool saved;
    char resume_letter; // the page the last automatic save was made on
    const char* c11;    // C-1-1 in the file
};

// With "autosave 3" the countdown starts at 3: the 4th arrival on a screen saves, then every
// 3rd (7th, 10th, ...). The run ends by Esc and "Y" in the menu, so the file on disk is what
// the last automatic save wrote.
TEST(EditorMoves, AutosaveEveryThirdArrivalAfterTheFirstThree) {
    const autosave_case cases[] = {
        {"three_arrivals", "PgDn PgDn", false, 0, ""},
        {"fourth_arrival", "PgDn PgDn PgDn \"N\" \"1\"", true, 'C', ""},
        {"sixth_arrival", "PgDn PgDn PgDn \"N\" \"1\" PgDn PgDn", true, 'C', ""},
        {"seventh_arrival", "PgDn PgDn PgDn \"N\" \"1\" PgDn PgDn PgDn \"a\"", true, 'A', "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo_setup demo(std::string("autosave_") + c.name);
        demo.append_config("autosave 3");
        std::string script = std::string("\"ORD-1\" ") + c.moves + " F1 Esc \"Y\" Esc";
        ASSERT_EQ(0, demo.run_keys(script, new_report));
        ASSERT_EQ(c.saved, fs::exists(smith(demo)));
        if (!c.saved) continue;
        EXPECT_EQ(c.resume_letter, e2e::read_file(smith(demo))[18]);
        EXPECT_EQ("ORD-1", field_value(smith(demo), "A-1-1"));
        EXPECT_EQ(c.c11, field_value(smith(demo), "C-1-1"));
    }
}

} // namespace
