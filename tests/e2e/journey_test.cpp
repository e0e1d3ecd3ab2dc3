// The whole road of one report through qshel: a new report filled in the data-entry
// program, handed to the print program with Alt-P from the main menu, and the data-entry
// program started again on it where the user left off.
#include "e2e_support.h"

namespace {

using e2e::demo_setup;

TEST(Journey, NewReportFilledPrintedAndResumed) {
    demo_setup demo("journey");
    const char* script = R"("ORD-77" Enter "Jane Roe" Enter "First Bank" Enter "12 Elm St" Enter
        "Springfield" Enter "IL" Enter @snap question "Y" @snap b1 F1 @snap menu
        A-p @snap print Esc @snap stop Enter @snap resumed F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SMITH.KVT"));

    EXPECT_EQ(0, demo.row("question", 0).rfind("A-1-6", 0));
    EXPECT_EQ(0, demo.row("b1", 0).rfind("B-1-1", 0));
    EXPECT_EQ("                               REINSPECTION FORM", demo.row("menu", 0));
    // Alt-P: the print program showed its menu for the same report...
    EXPECT_EQ(std::string(23, ' ') + "*** MAIN PRINT-MENU [KVT Form] ***", demo.row("print", 0));
    EXPECT_EQ(0, demo.row("stop", 24).rfind("Do you want to stop. Y/N <Y> _", 0));
    // ...and its hand-back restarted the data-entry program on the saved position.
    EXPECT_EQ(0, demo.row("resumed", 0).rfind("B-1-1", 0));
    EXPECT_NE(std::string::npos, demo.row("resumed", 0).find("SMITH"));

    std::string bytes = e2e::read_file(demo.root / "C/KVT/DATA/SMITH.KVT");
    ASSERT_GT(bytes.size(), 200u);
    EXPECT_EQ(0, bytes.compare(0, 5, std::string("KVT:\0", 5)));
    EXPECT_EQ(5, bytes[6]);    // version
    EXPECT_EQ('B', bytes[18]); // saved position: B-1, field 0
    EXPECT_EQ(0, bytes[19]);
    EXPECT_EQ(0, bytes[20]);
    EXPECT_EQ(std::string("ORD-77\0Jane Roe\0First Bank\0"
                          "12 Elm St\0Springfield\0IL\0",
                          52),
              bytes.substr(129, 52));
}

} // namespace
