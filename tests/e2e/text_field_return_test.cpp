// A TEXT field shown again after its addendum section was edited: the text it gets back
// (here the marker, after N at the import question) is drawn over every cell its former,
// longer text used, including the cells that a word took past the end of a row.
#include "e2e_support.h"

namespace {

using e2e::demo_setup;

TEST(TextFieldReturn, NoLetterOfTheFormerTextStaysBesideTheMarker) {
    demo_setup demo("text_field_return");
    // B-2-3 of the sample: its second row shows "... Refrigerator and range", whose last
    // letter stands one cell past the row's end, on column 68.
    const char* script = R"(F1 "b" PgDn "N" Enter Enter @snap before A-a F3 @snap question
        "N" @snap after Esc F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SAMPLE.KVT"));
    ASSERT_EQ(demo.row("before", 0).substr(0, 5), "B-2-3");
    ASSERT_EQ(demo.row("before", 14),
              "\u2502         -dishwasher installed and operating. Refrigerator and range"
              "          \u2502");
    ASSERT_NE(demo.row("question", 24).find("Import Addendum Field?"), std::string::npos);

    EXPECT_EQ(demo.row("after", 13), "\u2502" + std::string(33, ' ') + "See Attached Addendum." +
                                         std::string(12, '_') + std::string(11, ' ') + "\u2502");
    const std::string free_row = std::string(57, '_') + std::string(11, ' ') + "\u2502";
    EXPECT_EQ(demo.row("after", 14), "\u2502         -" + free_row);
    EXPECT_EQ(demo.row("after", 15), "\u2502         +" + free_row);
}

} // namespace
