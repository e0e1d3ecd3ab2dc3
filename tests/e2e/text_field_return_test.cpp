// What a TEXT field shows of its text through qshel: shown again after its addendum section
// was edited, the text it gets back (the marker, after N at the import question) is drawn
// over every cell its former, longer text used, including the cells that a word took past
// the end of a row; and a field whose flow shows no more refuses what is typed with the bell.
#include "editor_support.h"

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

TEST(TextFieldFull, AFieldThatShowsNoMoreRingsTheBellAndKeepsItsText) {
    demo_setup demo("text_field_full");
    demo.append_config("auto-overflow off");
    // 155 characters fill C-1-3: the word that crosses the end of its third row takes four
    // cells of the last row, which still shows them as underscores.
    std::string text;
    for (int i = 0; i < 15; ++i) text += "wxyz ";
    text += "abcdefghi wxyz wxyz wxyz wxyz wxyz klmnopqr ";
    for (int i = 0; i < 7; ++i) text += "wxyz ";
    text += "a";
    const std::string script =
        "PgDn PgDn PgDn \"N\" \"2\" \"" + text + "\" @snap typed \"q\" @snap full F3 \"Y\" Esc";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SMITH.KVT"));
    ASSERT_EQ(demo.row("typed", 11),
              "\u2502                  +wxyz wxyz wxyz wxyz wxyz wxyz wxyz a____" +
                  std::string(19, ' ') + "\u2502");
    EXPECT_EQ(demo.row("full", 11), demo.row("typed", 11));
    EXPECT_EQ(e2e::cursor_of(demo, "full").bells, 1);
    EXPECT_EQ(e2e::field_value(demo.root / "C/KVT/DATA/SMITH.KVT", "C-1-3"), text);
}

} // namespace
