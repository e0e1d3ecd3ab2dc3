// The editor's questions driven through qshel: the exit warning after Esc with each answer,
// the calculator on a number field, and the review question of the main menu with the
// command it leaves for the shell.
#include "editor_support.h"

namespace {

using e2e::at_of;
using e2e::column_of;
using e2e::demo_setup;
using e2e::field_value;
using e2e::text_at;
namespace fs = std::filesystem;

const char* const sample_report = "C:\\KVT\\KVT.EXE SAMPLE.KVT";

fs::path data(const demo_setup& d, const char* name) {
    return d.root / "C/KVT/DATA" / name;
}

std::string prefix(const std::string& s, size_t n) {
    return s.substr(0, std::min(n, s.size()));
}

struct esc_case {
    const char* name;
    const char* keys; // from A-1-1 of the sample, its order number just changed
    const char* row0; // row 0 after the answer
    bool saved;       // the report on disk holds the change
    bool backup;      // the former report was kept as the backup (the final save of the run)
};

TEST(EditorQuestions, EscAsksBeforeLeavingWithoutSaving) {
    const std::string menu_title = "                               REINSPECTION FORM";
    const char* selector = "                                  KVT Reports";
    const esc_case cases[] = {
        // "N" stays on the field; the final save is still made.
        {"field_no", "Esc @snap warning \"x\" \"N\" @snap after F3 \"Y\" Esc", "A-1-1", true, true},
        {"field_yes", "Esc @snap warning \"Y\" @snap after Esc", selector, false, false},
        // F3 saves once, as F2 does; the run then ends without its final save and backup.
        {"field_f3_saves", "Esc @snap warning F3 @snap after Esc", selector, true, false},
        {"menu_enter_stays", "F1 Esc @snap warning Enter @snap after F3 Esc", menu_title.c_str(),
         true, true},
        {"menu_yes", "F1 Esc @snap warning \"y\" @snap after Esc", selector, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo_setup demo(std::string("esc_") + c.name);
        const std::string original = e2e::read_file(data(demo, "SAMPLE.KVT"));
        const fs::path addendum = demo.root / "C/KVT/ADD/SAMPLE.KVA";
        const auto addendum_time = fs::last_write_time(addendum);
        ASSERT_EQ(0, demo.run_keys(std::string("\"a\" End \"-9\" ") + c.keys, sample_report));

        EXPECT_EQ(36, column_of(demo, "warning", 9, "WARNING!"));
        EXPECT_EQ(22, column_of(demo, "warning", 10, "You Are About To Exit Without Saving"));
        EXPECT_EQ(26, column_of(demo, "warning", 11, "Exit Without Saving? (Y/N)"));
        EXPECT_EQ(28, column_of(demo, "warning", 13, "or F3 to Save and Exit"));
        EXPECT_EQ("11 52", at_of(demo, "warning"));

        EXPECT_EQ(c.row0, prefix(demo.row("after", 0), std::strlen(c.row0)));
        const std::string now = e2e::read_file(data(demo, "SAMPLE.KVT"));
        if (c.saved) {
            EXPECT_EQ("QMD-24-10387-9", field_value(data(demo, "SAMPLE.KVT"), "A-1-1"));
        } else {
            EXPECT_EQ(original, now);
            EXPECT_EQ(addendum_time, fs::last_write_time(addendum)); // not written either
        }
        ASSERT_EQ(c.backup, fs::exists(data(demo, "SAMPLE.KVK")));
        if (c.backup) {
            EXPECT_EQ(original, e2e::read_file(data(demo, "SAMPLE.KVK")));
        }
    }
}

// Alt-= on the cost figures of B-1: Enter shows the total of the line, Esc leaves the field
// as it was, F3 puts the total into the field at the cursor.
TEST(EditorQuestions, CalculatorOnANumberField) {
    demo_setup demo("calculator");
    const char* totals[][2] = {
        {"((120+150)/2)x200", "     27000"},
        {"1.5+2.25", "      3.75"},
        {"2.125 x 3", "     6.375"},
        {"(1+", "         0"}, // an expression in error totals 0
    };
    std::string script = "Enter Enter Enter Enter Enter Enter \"Y\" Enter";
    for (size_t i = 0; i < std::size(totals); ++i)
        script += std::string(" A-= \"") + totals[i][0] + "\" Enter @snap total" +
                  std::to_string(i) + " Esc";
    // B-1-2 empty: F3 makes the total its text. B-1-4: Esc leaves "10" and the cursor goes
    // back to the field's start, where F3 replaces it; the next F3 appends at the cursor.
    script += R"( A-= "(120+150)/2" F3 @snap inserted Enter @snap finished Enter
        "10" A-= "99" Enter Esc @snap escaped A-= "2x3" F3 @snap replaced
        A-= "5" F3 @snap appended Enter F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SMITH.KVT"));

    for (size_t i = 0; i < std::size(totals); ++i) {
        std::string snap = "total" + std::to_string(i);
        SCOPED_TRACE(totals[i][0]);
        EXPECT_EQ(33, column_of(demo, snap, 7, "OMX CALCULATOR"));
        EXPECT_EQ(std::string(totals[i][0]),
                  text_at(demo, snap, 9, 15, static_cast<int>(std::strlen(totals[i][0]))));
        EXPECT_EQ("TOTAL =", text_at(demo, snap, 10, 15, 7));
        EXPECT_EQ(totals[i][1], text_at(demo, snap, 10, 25, 10));
        EXPECT_EQ(15,
                  column_of(demo, snap, 17, "RETURN to TOTAL,  ESC return,  F3 return with value"));
    }
    // B-1-2 is row 12, column 67, width 11; B-1-4 row 19.
    EXPECT_EQ("135________", text_at(demo, "inserted", 12, 67, 11));
    EXPECT_EQ("12 70", at_of(demo, "inserted"));
    EXPECT_EQ("        135", text_at(demo, "finished", 12, 67, 11));
    EXPECT_EQ("10_________", text_at(demo, "escaped", 19, 67, 11));
    EXPECT_EQ("B-1-4", prefix(demo.row("escaped", 0), 5));
    EXPECT_EQ("19 67", at_of(demo, "escaped"));
    EXPECT_EQ("6__________", text_at(demo, "replaced", 19, 67, 11));
    EXPECT_EQ("65_________", text_at(demo, "appended", 19, 67, 11));

    fs::path report = data(demo, "SMITH.KVT");
    EXPECT_EQ("        135", field_value(report, "B-1-2"));
    EXPECT_EQ("         65", field_value(report, "B-1-4"));
    EXPECT_EQ("        200", field_value(report, "B-2-5")); // the cost total followed
}

struct review_case {
    const char* name;
    bool review_file; // C:\KVT\DATA\SAMPLE.$R$ before the run
    const char* key;
    const char* program; // the program the shell was sent to; empty when the question cancels
};

// Alt-R in the main menu asks one key. Going on saves the report and leaves the viewer or
// the analysis as the next command; neither is in the demo, so the shell runs the return
// command and the data-entry program comes back on the same report.
TEST(EditorQuestions, TheReviewQuestionWithAndWithoutAReviewFile) {
    const review_case cases[] = {
        {"none_enter_cancels", false, "Enter", ""},
        {"none_a_analyses", false, "\"a\"", "VETRIX.EXE"},
        {"file_x_cancels", true, "\"x\"", ""},
        {"file_enter_views", true, "Enter", "VIEW.EXE"},
        {"file_a_analyses", true, "\"A\"", "VETRIX.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo_setup demo(std::string("review_") + c.name);
        if (c.review_file) e2e::write_file(data(demo, "SAMPLE.$R$"), "analysis");
        // The sample opens in the main menu.
        // The shell's message waits for a key before the return command runs.
        std::string script = std::string("A-r @snap question ") + c.key +
                             (*c.program ? " @snap bad Space" : "") + " @snap after F1 F3 Esc";
        ASSERT_EQ(0, demo.run_keys(script, sample_report));

        if (c.review_file) {
            EXPECT_EQ(28, column_of(demo, "question", 9, "On-Screen Vetrix"));
            EXPECT_EQ(31, column_of(demo, "question", 10, "Analysis Complete"));
            EXPECT_EQ(27, column_of(demo, "question", 12, "Press <Return> to View or"));
            EXPECT_EQ(27, column_of(demo, "question", 13, "Press A to begin Analysis"));
        } else {
            EXPECT_EQ(28, column_of(demo, "question", 10, "On-Screen Vetrix"));
            EXPECT_EQ(27, column_of(demo, "question", 12, "Press A to begin Analysis"));
            EXPECT_EQ(-1, column_of(demo, "question", 13, "Press"));
        }
        std::string out = demo.output();
        if (*c.program) {
            EXPECT_NE(std::string::npos,
                      out.find(std::string("Bad command or file name: ") + c.program));
            EXPECT_EQ(std::string("Bad command or file name: ") + c.program, demo.row("bad", 24));
            // The data-entry program again, on the same report, saved before it left.
            EXPECT_EQ("SAMPLE", text_at(demo, "after", 0, 74, 6));
            EXPECT_TRUE(fs::exists(data(demo, "SAMPLE.KVK")));
        } else {
            EXPECT_EQ(std::string::npos, out.find("Bad command"));
            EXPECT_EQ("                          Please Make a Selection < >",
                      demo.row("after", 1));
            EXPECT_EQ("1 51", at_of(demo, "after"));
        }
        // Every ending but Alt-R deletes the review file (here the final F3).
        EXPECT_FALSE(fs::exists(data(demo, "SAMPLE.$R$")));
    }
}

// The viewer's command line in full, seen by a stand-in viewer that notes its arguments:
// the review file of the data location and the attribute bytes of colour indexes 7, 2 and 5
// (1F, 30 and 3F in the demo). The review file stays for the viewer.
TEST(EditorQuestions, ViewingLeavesTheViewerCommandAndKeepsTheReviewFile) {
    demo_setup demo("review_view_command");
    e2e::write_file(data(demo, "SAMPLE.$R$"), "analysis");
    const fs::path viewer = demo.root / "C/KVT/VIEW.EXE";
    const fs::path noted = demo.root / "VIEW.ARGS";
    e2e::write_file(viewer,
                    "#!/bin/sh\nprintf '%s\\n' \"$*\" > " + e2e::sh_quote(noted.string()) + "\n");
    fs::permissions(viewer, fs::perms::owner_all);
    ASSERT_EQ(0, demo.run_keys("A-r Enter", sample_report));

    EXPECT_EQ("C:\\KVT\\DATA\\SAMPLE.$R$ /S:3 /B /A1:31 /A2:48 /A3:63\n", e2e::read_file(noted));
    EXPECT_TRUE(fs::exists(data(demo, "SAMPLE.$R$")));
    EXPECT_TRUE(fs::exists(data(demo, "SAMPLE.KVK"))); // saved before leaving
    EXPECT_EQ("On-Screen Vetrix...Please Wait...", demo.row("final", 24));
    EXPECT_EQ("24 40", at_of(demo, "final"));
}

} // namespace
