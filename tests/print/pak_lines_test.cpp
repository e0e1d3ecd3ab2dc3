// The shared line reader through loadpak: the token compiler's bytes, the stored texts of
// each line type, comments and modifiers, the version check, and every format fault with
// its line number.
#include "pak_fixture.h"

#include "print/pak_lines.h"

namespace {

using PakLines = PakTest;

// A PAK of one block holding `commands` (each line ends with "\n").
std::string one_block(const std::string& commands) {
    return "V 071387\nT Test PAK\nT Block\nN 1 1 0 0 0\n" + commands + "*\n";
}

TEST_F(PakLines, NumbersCharactersAndStringsCompileToBytes) {
    // The stored text starts with the type letter, followed by the compiled bytes. Some expected
    // literals are split in two because a letter such as the d of "done" would otherwise be taken
    // into the \x escape before it.
    struct Case {
        const char* line;
        std::string stored;
        const char* why;
    } cases[] = {
        {"C 1BH 0X1B 27 0x1b 1bh", "C\x1B\x1B\x1B\x1B\x1B", "H, X and decimal give one value"},
        {"C 1B 2", "C\x01\x02", "1B is decimal up to the letter"},
        {"C 'a' ' ' \"b\"\"c\"", "Ca b\"c", "characters and a doubled quote"},
        {"C 65 0 66", "CA", "a number 0 ends the bytes"},
        {"C 321 256 66", "CA", "the low 8 bits: 321 is A, 256 ends"},
        {"P 3 0 7", "P\x03", "a 0 indent ends a page command"},
        {"X 0 \"done\"",
         "X\xFF"
         "done",
         "an exit code 0 is stored as 255"},
        {"X 2 \"bad\"",
         "X\x02"
         "bad",
         "other exit codes as they are"},
        {"A 1 2 3 4 5 6 7 0", "A\x01\x02\x03\x04\x05\x06\x07", "eight values, the last 0"},
        {"I \"Y\" \"C:\\A.TXT\" \"L1\"",
         "IY\x7F"
         "C:\\A.TXT\x7FL1",
         "strings joined by DEL"},
        {"J \"\" \"\" \"==\" \"\" \"X\"", "J\x7F\x7F==\x7F\x7FX", "empty strings keep places"},
        {"D LPT1:", "DLPT1", "a D text loses its last colon"},
        {"D C:\\OUT.PRN", "DC:\\OUT.PRN", "a colon inside stays"},
        {"G  NEXT more", "GNEXT", "a jump keeps its first word"},
        {"B12/1 file.txt /t", "Bfile.txt /t", "modifiers are blanked off the text"},
        {"E\tlog.txt  a\tb", "Elog.txt  a b", "tabs become blanks"},
    };
    for (const auto& c : cases) {
        loadpak(pak("T.PAK", one_block(std::string(c.line) + "\n")).c_str());
        const char* got = pak_table().block[0].com[0];
        ASSERT_NE(nullptr, got) << c.why;
        // The stored command is read as a C string, so a zero byte ends it: 256 keeps only its low
        // 8 bits, 0, and hides the 66 after it, while 321 - 256 = 65 gives A.
        EXPECT_EQ(c.stored, std::string(got)) << c.why;
    }
}

TEST_F(PakLines, ModifierMasksAreKeptWithTheirCommand) {
    loadpak(pak("T.PAK", one_block("B12/1 a\nC3 65\nS/1 x\nE b\n")).c_str());
    const pak_block& b = pak_table().block[0];
    // Each digit sets the bit of its own number: 1 and 2 before the slash give 2 + 4 = 0b110, the
    // 1 after it gives 0b10. The 3 of C3 gives 0b1000 below. A mask of 0 means that the group was
    // not given.
    EXPECT_EQ(0b110, b.mod1[0]);
    EXPECT_EQ(0b10, b.mod2[0]);
    EXPECT_EQ(0b1000, b.mod1[1]);
    EXPECT_EQ(0, b.mod2[1]);
    EXPECT_EQ(0, b.mod1[2]) << "an empty first group";
    EXPECT_EQ(0b10, b.mod2[2]);
    EXPECT_EQ(0, b.mod1[3]);
}

TEST_F(PakLines, CommentsAndVersionLines) {
    std::string text = "; note\n# note\n\n  indented\nF form feed words\nVersion words\n";
    // "Version words" has a non-blank second character on a type without modifiers: fatal.
    EXPECT_EQ("ERROR: Modifier on invalid line type. {L6 [C:\\PAK\\T.PAK]}.",
              load_fatal("T.PAK", text + one_block("")));
    text = "; note\n# note\n\n  indented\nF form\nq quiet\n";
    EXPECT_EQ("", load_fatal("T.PAK", text + one_block("")));
    EXPECT_STREQ("Block", pak_table().block[0].title);
    // Shows too that 110787 is accepted as a version and that a PAK with a title and no block
    // loads.
    EXPECT_EQ("", load_fatal("T.PAK", "v x\nV 110787\nT t\n")) << "lower-case letters are comments";

    EXPECT_EQ("ERROR: Wrong file version. {L1 [C:\\PAK\\T.PAK]}.",
              load_fatal("T.PAK", "V 102688\nT t\n"));
    // Besides the error box, a wrong version writes the file's version and the accepted ones to
    // standard output.
    EXPECT_NE(std::string::npos, stdout_text().find("Print version: 102688"));
    EXPECT_NE(std::string::npos,
              stdout_text().find("Version numbers that will work:\r\n    ??????\r\n    071387"));
}

struct fault_case {
    std::string text;
    std::string message; // the {L..} part is appended by the test
    int line;
};

TEST_F(PakLines, EveryFormatFaultNamesItsLine) {
    // The length limit holds for comment lines as well, although their text is not used.
    std::string long_line = "; " + std::string(119, 'x'); // 121 with its line end
    const fault_case cases[] = {
        {"", "Wrong line type", 0},
        {"T t\n", "Need version line", 1},
        {"V 071387\n", "Premature end of file", 1},
        {"V 071387\nN 1\n", "Wrong line type", 2},
        {"V 071387\nT t\nN 1 1 0 0 0\n", "Wrong line type", 3},
        {"V 071387\nT t\nT b\n", "Premature end of file", 3},
        {"V 071387\nT t\nT b\nN 1 1 0 0\n", "Wrong number of number tokens", 4},
        {"V 071387\nT t\nT b\nN 1 2 3 4 5 6 7 8 9 10 11\n", "Too many number tokens", 4},
        {"V 071387\nT t\nT b\nN 1 0 0 0 0\n", "PAK copies out of range", 4},
        {"V 071387\nT t\nT b\nN 1 -1 0 0 0\n", "Wrong number of number tokens", 4},
        {"V 071387\nT t\nT b\nN 1 1 0 0 0\nP 1\n", "Premature end of file", 5},
        {one_block("T inner\n"), "Wrong line type", 5},
        {one_block("N 1 2\n"), "Wrong line type", 5},
        {one_block("V 071387\n"), "Wrong line type", 5},
        {one_block("A 1 2 3 4 5 6\n"), "PAK Type A line # of agrs wrong", 5},
        {one_block("A 1 2 3 4 5 6 0 8\n"), "PAK Type A line # of agrs wrong", 5},
        {one_block(long_line + "\n"), "Line to long", 5},
        {one_block("C \"open\n"), "Premature end of line", 5},
        {one_block("C 'a\n"), "Syntax bad", 5},
        {one_block("C '\n"), "Premature end of line", 5},
        {one_block("C 12G\n"), "Syntax bad", 5},
        {one_block("C @\n"), "Syntax bad", 5},
        {one_block("I \"Y\" 12 \"L\"\n"), "Token type conflict with line type", 5},
        {one_block("J 'a'\n"), "Token type conflict with line type", 5},
        {one_block("#note\n"), "Modifier on invalid line type", 5},
        {one_block("G2 label\n"), "Modifier on invalid line type", 5},
        {one_block(":LAGAIN\n"), "Modifier on invalid line type", 5},
        {one_block("B4 file\n"), "Line type modifier out of range", 5},
        {one_block("B1/4 file\n"), "Line type modifier out of range", 5},
        {one_block("; a\n; b\nE8 ok\nE1/2 x\n"), "Line type modifier out of range", 8},
    };
    for (const auto& c : cases) {
        // Each case can follow the one before it because fatal_text closes the readers left open
        // by the jump and clears the message before it returns.
        std::string got = load_fatal("F.PAK", c.text);
        EXPECT_EQ("ERROR: " + c.message + ". {L" + std::to_string(c.line) + " [C:\\PAK\\F.PAK]}.",
                  got)
            << c.text;
    }
    // This message and the next carry no line number, unlike the format faults above.
    EXPECT_EQ("ERROR: R line not allowed in non-paging/expando PAK files.",
              load_fatal("F.PAK", one_block("R 1 2\n")));
    EXPECT_EQ("ERROR: loadpak() PAK file [C:\\PAK\\NONE.PAK] not found.",
              fatal_text([] { loadpak("C:\\PAK\\NONE.PAK"); }));
}

TEST_F(PakLines, ALineOf120CharactersWithItsEndIsAccepted) {
    // Read in text mode, a CR LF line end counts as one character.
    std::string line = "E " + std::string(117, 'x'); // 119 + the line end = 120
    loadpak(pak("T.PAK", one_block(line + "\r\n")).c_str());
    // The type letter and the 117 characters; the blank between them is not stored.
    EXPECT_EQ(118u, std::strlen(pak_table().block[0].com[0]));
    // One more character makes 121 with the line end, the first length that is refused.
    line += "y";
    EXPECT_EQ("ERROR: Line to long. {L5 [C:\\PAK\\T.PAK]}.",
              load_fatal("T.PAK", one_block(line + "\n")));
    line += std::string(300, 'z');
    EXPECT_EQ("ERROR: Line to long. {L5 [C:\\PAK\\T.PAK]}.",
              load_fatal("T.PAK", one_block(line + "\n")));
}

TEST_F(PakLines, SkipBlocksAndNextLineTypeReadOnlyTypes) {
    pak("S.PAK", "; c\nV 071387\nR skipped\n*\nT x\n*\n; end\n");
    pak_reader r;
    ASSERT_TRUE(open_pak_reader(r, "C:\\PAK\\S.PAK"));
    EXPECT_EQ('V', next_pak_line_type(r));
    EXPECT_EQ('R', next_pak_line_type(r)) << "an R line is not refused here";
    EXPECT_EQ(0, skip_blocks(2, r));
    EXPECT_EQ(6, r.pak_line);
    // Only a comment is left, so the end of the file comes before another star and the answer is
    // 1.
    EXPECT_EQ(1, skip_blocks(1, r));
    EXPECT_EQ(nullptr, r.file) << "the end closes the file";
}

} // namespace
