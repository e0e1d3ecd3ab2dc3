// The data-entry program's main menu driven through qshel: a page letter opens its page in
// a stretch of the editor that F4 leaves, leaving the form forward from D-1 opens the menu
// with nothing to go back to, also after a round trip through the print program, and the
// custom page shows the fields of the demo's definition file.
#include "editor_support.h"

namespace {

using e2e::at_of;
using e2e::column_of;
using e2e::demo_setup;
using e2e::text_at;
namespace fs = std::filesystem;

const std::string menu_title = "                               REINSPECTION FORM";

fs::path data(const demo_setup& d, const char* name) {
    return d.root / "C/KVT/DATA" / name;
}

TEST(MainMenu, ALowerCaseLetterOpensItsPageAndF4GoesBackToTheField) {
    demo_setup demo("menu_letter");
    const char* script = R"(Enter "x" F1 @snap menu "c" @snap c1 F4 @snap back F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SMITH.KVT"));

    EXPECT_EQ(menu_title, demo.row("menu", 0));
    EXPECT_EQ(26, column_of(demo, "menu", 1, "Please Make a Selection < >"));
    EXPECT_EQ(24, column_of(demo, "menu", 10, "C. Valuation Section"));
    EXPECT_EQ("1 51", at_of(demo, "menu"));

    EXPECT_EQ("C-1-1", demo.row("c1", 0).substr(0, 5));
    EXPECT_EQ("MENU", text_at(demo, "c1", 24, 10, 4));
    EXPECT_EQ("6 34", at_of(demo, "c1"));

    // F4 ends the stretch the menu opened: back on A-1-2, where F1 was pressed.
    EXPECT_EQ("A-1-2", demo.row("back", 0).substr(0, 5));
    EXPECT_EQ("x", text_at(demo, "back", 10, 27, 1));
    EXPECT_EQ("    ", text_at(demo, "back", 24, 10, 4));
    EXPECT_EQ("10 27", at_of(demo, "back"));
}

// Moving forward from D-1 opens the menu on page letter E, with no form page to go back
// to: F4 keeps the menu, and a page letter starts a plain stretch of the editor there (no
// "MENU", its F4 does nothing).
TEST(MainMenu, ForwardFromD1OpensTheMenuWithNoPageToGoBackTo) {
    demo_setup demo("menu_from_d1");
    // The sample opens in the menu; "d" starts the editor on D-1, F10 asks its question.
    const char* script = R"("d" F10 @snap question "Y" @snap menu F4 @snap still_menu
        "b" @snap b1 F4 @snap b1_f4 F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SAMPLE.KVT"));

    EXPECT_EQ("D-1-1", demo.row("question", 0).substr(0, 5));
    EXPECT_EQ(0, demo.row("question", 24).rfind("Are these OK <Y/N>? Y", 0));
    EXPECT_EQ(menu_title, demo.row("menu", 0));
    EXPECT_EQ(menu_title, demo.row("still_menu", 0));
    EXPECT_EQ("1 51", at_of(demo, "still_menu"));
    for (const char* snap : {"b1", "b1_f4"}) {
        SCOPED_TRACE(snap);
        EXPECT_EQ("B-1-1", demo.row(snap, 0).substr(0, 5));
        EXPECT_EQ("    ", text_at(demo, snap, 24, 10, 4));
        EXPECT_EQ("8 17", at_of(demo, snap));
    }
}

// Alt-P in that menu saves the report on page E, which is no resume position, so the print
// program's hand-back brings the data-entry program back into the menu.
TEST(MainMenu, AltPFromTheMenuAfterD1ComesBackToTheMenu) {
    demo_setup demo("menu_print");
    const std::string original = e2e::read_file(data(demo, "SAMPLE.KVT"));
    // Esc and Enter (yes to the stop question) leave the print program's menu.
    const char* script =
        R"("d" F10 "Y" A-p @snap print Esc @snap stop Enter @snap back Esc "Y" Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SAMPLE.KVT"));

    EXPECT_EQ(
        0u, demo.row("print", 0).find(std::string(23, ' ') + "*** MAIN PRINT-MENU [KVT Form] ***"));
    EXPECT_EQ(menu_title, demo.row("back", 0));
    EXPECT_EQ("1 51", at_of(demo, "back"));
    EXPECT_EQ(std::string::npos, demo.output().find("Bad command"));

    // Saved by Alt-P (the run that came back ended without saving), the former report kept
    // as backup.
    std::string saved = e2e::read_file(data(demo, "SAMPLE.KVT"));
    ASSERT_GT(saved.size(), 128u);
    EXPECT_EQ('E', saved[18]);
    EXPECT_EQ(original, e2e::read_file(data(demo, "SAMPLE.KVK")));
}

// The demo copy brings the sample definition file KVT.FRM: H in the menu opens the custom
// page with its six fields, labels at column 2 and values at column 28 in their widths.
TEST(MainMenu, TheCustomPageShowsTheDemosDefinitionFile) {
    demo_setup demo("menu_custom");
    ASSERT_TRUE(fs::exists(demo.root / "C/KVT/KVT.FRM"));
    ASSERT_EQ(99, demo.run_keys(R"("h" @snap h)", "C:\\KVT\\KVT.EXE SAMPLE.KVT"));
    const struct {
        const char* label;
        int width;
    } fields[] = {{"Permit number", 15},         {"Certificate of occupancy", 1},
                  {"Final inspection date", 10}, {"Building inspector", 30},
                  {"Reinspection fee", 10},      {"Lot number", 8}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(fields[i].label);
        const std::string label = fields[i].label;
        EXPECT_EQ(label, text_at(demo, "h", 3 + i, 2, static_cast<int>(label.size())));
        EXPECT_EQ(std::string(static_cast<size_t>(fields[i].width), '_') + " ",
                  text_at(demo, "h", 3 + i, 28, fields[i].width + 1));
    }
    EXPECT_EQ(std::string(78, ' '), text_at(demo, "h", 9, 1, 78)) << "no seventh field";
    EXPECT_EQ("3 28", at_of(demo, "h"));
}

} // namespace
