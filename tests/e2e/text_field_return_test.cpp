// What a TEXT field shows of its text through qshel: shown again after its addendum section
// was edited, the text it gets back (the marker, after N at the import question) is drawn
// over every cell its former, longer text used, including the cells that a word took past
// the end of a row; a field whose flow shows no more refuses what is typed with the bell; and
// word wrap in the addendum editor keeps the words that are typed at the end of a line whole.
#include "editor_support.h"

#include <ctime>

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

// The date Alt-T puts in today.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[16];
    std::snprintf(text, sizeof text, "%2d/%2d/%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
    return text;
}

std::string addendum_row(const std::string& text) {
    return "\u2502" + text + std::string(78 - text.size(), '_') + "\u2502";
}

TEST(AddendumWrap, ASpaceAtTheLineEndAndADateNearItKeepTheirWordsWhole) {
    demo_setup demo("addendum_wrap");
    const std::string first =
        "The roof and gutters were checked; the flashing at the chimney is not yet two";
    const std::string second =
        "The porch was painted and the railing is up; the steps are done as is ab";
    ASSERT_EQ(first.size(), 77u);
    ASSERT_EQ(second.size(), 72u);
    // The section of B-1-1 opens on the empty line after its default paragraph (row 17).
    const std::string script = "F1 \"b\" A-a \"" + first + "\" \" ab next\" Enter \"" + second +
                               "\" A-t @snap typed Esc \"N\" F1 F3 Esc";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE NEW.KVT"));
    EXPECT_EQ(demo.row("typed", 17), addendum_row(first));
    EXPECT_EQ(demo.row("typed", 18).substr(0, 3 + 7), "\u2502ab next");
    // The dated line is wrapped at its last space within 77 characters.
    const std::string dated = second + today();
    const size_t cut = dated.rfind(' ', 77);
    EXPECT_EQ(demo.row("typed", 19), addendum_row(dated.substr(0, cut)));
    EXPECT_EQ(demo.row("typed", 20), addendum_row(dated.substr(cut + 1)));
}

} // namespace
