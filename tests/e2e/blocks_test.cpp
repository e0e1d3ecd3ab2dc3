// Blocks and extraction as a user meets them through qshel: a block of the addendum marked,
// written to a block file and read back in, and a page taken with Alt-X from another report.
#include "editor_support.h"

namespace {

using e2e::demo_setup;
using namespace std::string_literals;

TEST(Blocks, ABlockWrittenToAFileIsReadBackIn) {
    demo_setup demo("blocks_file");
    // In the addendum of B-1-1: two paragraphs typed, marked from the first's column 0 to the
    // second's end, written as NOTES, then read in again after them.
    const char* script = R"(F1 "b" A-a "Roof leaks." Enter "Gutters clean." Up Home
        C-k "b" Down End C-k @snap prompt "K" @snap marked C-k "w" "notes" @snap name Enter
        @snap written
        C-k "r" @snap list Enter "n" "o" "t" "e" "s" Enter @snap read
        Esc "N" F1 F3 Esc)";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE ONE.KVT")) << demo.output();

    // ^K waits for its letter; the block shows in its colour, its two lines, not the fill.
    EXPECT_EQ(e2e::text_at(demo, "prompt", 12, 2, 3), "^K ");
    EXPECT_EQ(e2e::at_of(demo, "prompt"), "12 4");
    EXPECT_EQ(e2e::text_at(demo, "marked", 12, 2, 3), "\u2500\u2500\u2500");
    const int block_attr = e2e::attr_at(demo, "marked", 17, 1);
    EXPECT_NE(block_attr, e2e::attr_at(demo, "marked", 17, 20));
    EXPECT_NE(block_attr, e2e::attr_at(demo, "marked", 16, 1)); // the line before it
    EXPECT_EQ(e2e::attr_at(demo, "marked", 18, 13), block_attr);
    EXPECT_NE(demo.row("name", 10).find("Write Block Name:"), std::string::npos);
    EXPECT_NE(demo.row("name", 11).find("NOTES_______________"), std::string::npos);

    // The file: the header, the first paragraph with CR LF, the last line (the block ends past
    // its text, the line ends no paragraph) with one space, the end mark.
    const std::string file = e2e::read_file(demo.root / "C" / "KVT" / "DOC" / "NOTES.KVD");
    EXPECT_EQ(file, "\xFF\x01\x01\x00"s + "Roof leaks.\r\nGutters clean. " + "\0\x1A"s);
    EXPECT_EQ(e2e::attr_at(demo, "written", 17, 1), e2e::attr_at(demo, "written", 16, 1));

    // The list of block files names it; read in after the cursor's line.
    EXPECT_NE(demo.row("list", 13).find("NOTES"), std::string::npos);
    EXPECT_EQ(e2e::text_at(demo, "read", 18, 0, 16), "\u2502Gutters clean._");
    EXPECT_EQ(e2e::text_at(demo, "read", 19, 0, 13), "\u2502Roof leaks._");
    EXPECT_EQ(e2e::text_at(demo, "read", 20, 0, 17), "\u2502Gutters clean. _");
    EXPECT_EQ(e2e::read_file(demo.root / "C" / "KVT" / "DOC" / "NOTES.KVD"), file);
}

TEST(Blocks, AltXTakesAPageFromAnotherReport) {
    demo_setup demo("blocks_extract");
    // Report JONES: page B's first comment and its first cost.
    ASSERT_EQ(0, demo.run_keys(R"(F1 "b" "Interior fine." Enter "1500" Enter F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE JONES.KVT"))
        << demo.output();
    const auto jones = demo.root / "C" / "KVT" / "DATA" / "JONES.KVT";
    const std::string jones_bytes = e2e::read_file(jones);
    ASSERT_EQ(e2e::field_value(jones, "B-1-1"), "Interior fine.");

    // Report SMITH takes page B from it, without the addendum sections.
    ASSERT_EQ(0, demo.run_keys(R"(F1 "b" A-x @snap window "jones.old" Enter @snap question
                                  "n" Enter @snap taken F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE SMITH.KVT"))
        << demo.output();
    EXPECT_NE(demo.row("window", 10).find("Extract Section From Report"), std::string::npos);
    EXPECT_NE(demo.row("window", 12).find("Report Name:"), std::string::npos);
    EXPECT_NE(demo.row("question", 12).find("Extract Addendum with Section (Y/N):"),
              std::string::npos);
    EXPECT_EQ(demo.row("taken", 10).find("Extract"), std::string::npos); // the window is gone
    EXPECT_NE(demo.screen("taken").find("Interior fine."), std::string::npos);
    const auto smith = demo.root / "C" / "KVT" / "DATA" / "SMITH.KVT";
    EXPECT_EQ(e2e::field_value(smith, "B-1-1"), "Interior fine.");
    EXPECT_EQ(e2e::field_value(smith, "B-1-2"), e2e::field_value(jones, "B-1-2"));
    EXPECT_EQ(e2e::read_file(jones), jones_bytes); // the other report is only read
}

} // namespace
