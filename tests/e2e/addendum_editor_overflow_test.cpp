// A comment typed past the end of its TEXT field carries on in the field's addendum section
// (the demo setup has the automatic overflow on), the field is left with the marker, and
// after the report is saved and opened again the section holds the whole comment; Alt-Z
// puts the section back to the DEFAULTS report's text.
#include "e2e_support.h"

namespace {

using e2e::demo_setup;

TEST(AddendumOverflow, ALongCommentContinuesInTheAddendumAndIsThereAfterReopening) {
    demo_setup demo("addendum_overflow");
    // B-1-1 holds 165 characters; "handrail." no longer fits and opens the section. F3 from
    // the menu saves and ends; the file selector then opens NEW.KVT again.
    const char* script = R"(F1 "b"
        "The kitchen cabinets are installed but the counter tops, the sink and the dishwasher"
        " are still missing. The flooring in the hall is not yet laid and the stairs lack a"
        " handrail." @snap overflow " Paint is due next week." Esc @snap field F1 F3
        @snap selector Enter F1 "b" @snap reopened A-a @snap addendum Esc F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE NEW.KVT"));

    // The field's text moved into the section after the default paragraph, typing went on.
    EXPECT_NE(demo.row("overflow", 12).find(" ADDENDUM "), std::string::npos);
    EXPECT_EQ(demo.row("overflow", 19),
              "\u2502the stairs lack a handrail." + std::string(51, '_') + "\u2502");
    EXPECT_NE(demo.row("field", 8).find(std::string(16, ' ') + "See Attached Addendum.___"),
              std::string::npos);
    EXPECT_NE(demo.row("selector", 4).find("NEW.KVT"), std::string::npos);

    // Opened again: the marker in the field, the comment in its section.
    EXPECT_NE(demo.row("reopened", 8).find(std::string(16, ' ') + "See Attached Addendum.___"),
              std::string::npos);
    EXPECT_EQ(demo.row("addendum", 17),
              "\u2502The kitchen cabinets are installed but the counter tops, "
              "the sink and the_____\u2502");
    EXPECT_EQ(demo.row("addendum", 18),
              "\u2502dishwasher are still missing. The flooring in the hall "
              "is not yet laid and____\u2502");
    EXPECT_EQ(demo.row("addendum", 19),
              "\u2502the stairs lack a handrail. Paint is due next week." + std::string(27, '_') +
                  "\u2502");
}

TEST(AddendumOverflow, AltZReloadsTheSectionFromTheDefaults) {
    demo_setup demo("addendum_zap");
    const char* script = R"(F1 "b" A-a "Some words." Enter "More." A-z @snap zap "Y" @snap zapped
        F2 @snap saved Esc F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE NEW.KVT"));
    EXPECT_NE(demo.row("zap", 11).find("ZAP Addendum <Y/N>? N"), std::string::npos);
    // The default paragraph and one empty line after it, the cursor at its column 0.
    EXPECT_EQ(demo.row("zapped", 17), "\u2502" + std::string(78, '_') + "\u2502");
    EXPECT_EQ(demo.row("zapped", 18), "\u2502" + std::string(78, ' ') + "\u2502");
    EXPECT_EQ(e2e::read_file(demo.snaps / "zapped.cur").substr(0, 5), "17 1 ");
    EXPECT_NE(demo.row("zapped", 12).find("Column:  0"), std::string::npos);
}

} // namespace
