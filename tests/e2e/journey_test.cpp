// The whole road of one report through qshel: a new report filled in the data-entry
// program, handed to the print program with Alt-P from the main menu, its print package run
// for two copies to the demo's file printer, and the data-entry program started again on it
// where the user left off.
#include "e2e_support.h"

namespace {

using e2e::demo_setup;

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(Journey, NewReportFilledPrintedTwiceAndResumed) {
    demo_setup demo("journey");
    // In the print menu: 2 copies of A. A box the package's log line may show is closed with
    // Ctrl-V; where there is none, Ctrl-V only beeps in the menu.
    const char* script = R"("ORD-77" Enter "Jane Roe" Enter "First Bank" Enter "12 Elm St" Enter
        "Springfield" Enter "IL" Enter @snap question "Y" @snap b1 F1 @snap menu
        A-p @snap print "2" @snap box1 C-v @snap box2 C-v @snap printed
        Esc @snap stop Enter @snap resumed F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SMITH.KVT"));

    EXPECT_EQ(0, demo.row("question", 0).rfind("A-1-6", 0));
    EXPECT_EQ(0, demo.row("b1", 0).rfind("B-1-1", 0));
    EXPECT_EQ("                               REINSPECTION FORM", demo.row("menu", 0));
    // Alt-P: the print program showed its menu for the same report, on the file printer...
    EXPECT_EQ(
        0u, demo.row("print", 0).find(std::string(23, ' ') + "*** MAIN PRINT-MENU [KVT Form] ***"));
    EXPECT_NE(std::string::npos, demo.row("print", 1).find("C:\\KVT\\REPORT.PRN"));
    EXPECT_NE(std::string::npos, demo.row("print", 1).find("SMITH.KVT"));
    EXPECT_NE(std::string::npos, demo.row("print", 14)
                                     .find("When file media ready, press RETURN to process "
                                           "selected PAK."));
    // ...printed two copies of page 1 with the report's values into C:\KVT\REPORT.PRN...
    EXPECT_EQ(0u, demo.row("printed", 0).find(std::string(23, ' ') + "*** MAIN PRINT-MENU"));
    std::string printed = e2e::read_file(demo.root / "C/KVT/REPORT.PRN");
    EXPECT_EQ(2u, count_of(printed, "ORD-77"));
    EXPECT_EQ(2u, count_of(printed, "Jane Roe"));
    EXPECT_EQ(2u, count_of(printed, "12 Elm St"));
    EXPECT_EQ(2u, count_of(printed, "\f")) << "each page ends with a form feed";
    EXPECT_EQ(0, demo.row("stop", 24).rfind("Do you want to stop. Y/N <Y> _", 0));
    // ...and its hand-back restarted the data-entry program on the saved position.
    EXPECT_EQ(0, demo.row("resumed", 0).rfind("B-1-1", 0));
    EXPECT_NE(std::string::npos, demo.row("resumed", 0).find("SMITH"));
    EXPECT_FALSE(std::filesystem::exists(demo.root / "C/KVT/DATA/SMITH.KVS"))
        << "the print data file is deleted";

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
