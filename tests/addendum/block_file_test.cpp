// Block files: written byte for byte from soft-wrapped lines and paragraph ends and read back
// into the same paragraphs; a file of the user's own with hostile bytes; a pool too small for
// the file; deleting and printing block files.
#include "addendum/block_file.h"
#include "addendum/block_fixture.h"
#include "addendum/reflow.h"
#include "common/named_cases.h"

#include <random>
#include <sys/stat.h>

namespace {

constexpr uint8_t end = line_para_end;

using BlockFiles = BlockTest;

// The lines of a chain.
std::vector<text_line> chain_lines(const line_chain& c) {
    std::vector<text_line> out;
    for (int16_t n = c.first; n != no_line && out.size() <= pool_lines; n = pool_line(n)->next) {
        out.push_back({pool_line(n)->text, pool_line(n)->flags});
        if (n == c.last) break;
    }
    return out;
}

TEST_F(BlockFiles, SoftLineEndsBecomeSpacesParagraphEndsCrLfAndTheFileReadsBackTheSame) {
    // A paragraph typed long enough to wrap, settled by word wrap, and a second paragraph.
    std::string words;
    for (int i = 0; i < 40; ++i) words += (i % 3 ? "inspected " : "roof-line ");
    build(test_section, {{words.substr(0, 60), 0},
                         {words.substr(60, 60), 0},
                         {words.substr(120, 60), 0},
                         {words.substr(180, 60), 0},
                         {words.substr(240, 60) + "end.", end},
                         {"Second paragraph.", end}});
    reflow(test_section, pool().head[test_section], reflow_to_paragraph, nullptr);
    const std::vector<text_line> lines = section();
    ASSERT_GE(lines.size(), 5u);
    std::string text;
    for (const text_line& l : lines) {
        ASSERT_LE(l.text.size(), 77u);
        // A soft line end is one space, but none after a hyphen that the wrap broke at.
        const bool joined = l.text.back() == ' ' || l.text.back() == '-';
        text += l.text + ((l.flags & end) ? "\r\n" : joined ? "" : " ");
    }

    // From column 0 of the first line to the end of the last: the separator follows it too.
    const int last = static_cast<int>(lines.size()) - 1;
    edit(join({cmd('b'),
               times(last, key_down),
               {key_end},
               cmd('k'),
               cmd('w'),
               keys_of("notes"),
               {key_enter}}));
    EXPECT_EQ(doc_file("NOTES.KVD"), file_of(text));
    EXPECT_EQ(addendum_editor().block.state, 0);

    // Read into another section at its only, empty line.
    build(6, {{"", 0}});
    edit(join({cmd('r'), keys_of("notes"), {key_enter}}), 0, 0, 6);
    std::vector<text_line> expected = lines;
    expected.push_back({"", 0});
    EXPECT_EQ(section(6), expected);
    // The read text is the block now, hidden.
    const block_descriptor& b = addendum_editor().block;
    EXPECT_EQ(b.begin_line, pool().head[6]);
    EXPECT_EQ(std::string(pool_line(b.end_line)->text), "Second paragraph.");
    EXPECT_EQ(b.end_col, 17);
    EXPECT_EQ(b.state, 0);
    expect_sound_pool();
}

TEST_F(BlockFiles, TheLastLineHasNoSeparatorWhenTheBlockEndsInsideIt) {
    build(test_section, {{"alpha beta", 0}, {"gamma delta", end}});
    addendum_editor().section = test_section;
    const int16_t a = pool().head[test_section], b = pool_line(a)->next;
    EXPECT_EQ(block_file_bytes({a, 6, b, 4, 2}), file_of("beta gamma"));
    // A line that ends in a space gets no second one; a ruler is no text.
    build(7, {{"one ", 0}, {ruler_text, line_ruler}, {"two", end}});
    const int16_t r1 = pool().head[7], r3 = pool_line(pool_line(r1)->next)->next;
    EXPECT_EQ(block_file_bytes({r1, 0, r3, 3, 2}), file_of("one two\r\n"));
}

struct read_case {
    const char* name;
    std::string bytes; // after the header
    std::vector<text_line> lines;
};
void PrintTo(const read_case& c, std::ostream* os) {
    *os << c.name;
}

class ReadBlock : public BlockTest, public ::testing::WithParamInterface<read_case> {};

TEST_P(ReadBlock, TakesTheUsersOwnBytesByTheRules) {
    const read_case& c = GetParam();
    put_doc_file("USER.KVD", std::string("\xFF\x01\x07\x00", 4) + c.bytes);
    line_chain chain;
    const block_read r = read_block_file("C:\\DOC\\USER.KVD", chain);
    EXPECT_EQ(r, c.lines.empty() ? block_read::empty : block_read::done);
    EXPECT_EQ(chain_lines(chain), c.lines);
    free_chain(chain);
    expect_sound_pool();
    EXPECT_EQ(doc_file("USER.KVD"), std::string("\xFF\x01\x07\x00", 4) + c.bytes); // unchanged
}

std::string word_run(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "word ";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadBlock,
    ::testing::Values(
        read_case{
            "LongerThanALineWithoutSpaces",
            std::string(200, 'x'),
            {{std::string(77, 'x'), 0}, {std::string(77, 'x'), 0}, {std::string(46, 'x'), 0}}},
        read_case{"WordsWrapAtTheirLastSpace",
                  word_run(30),
                  {{word_run(15).substr(0, 74), 0}, {word_run(15), 0}}},
        read_case{"ASpaceAfterAFullLineIsTheBreak",
                  std::string(77, 'a') + " bbb ccc",
                  {{std::string(77, 'a'), 0}, {"bbb ccc", 0}}},
        // A line ending in a hyphen or a space is written without a space after it: a space
        // that the break took must stay on the line, or "well- LF" would come back as
        // "well-LF" and two spaces as one.
        read_case{"ASpaceAfterAHyphenEndingAFullLineStartsTheNext",
                  std::string(71, 'a') + " well- LF",
                  {{std::string(71, 'a') + " well-", 0}, {" LF", 0}}},
        read_case{"ASpaceAfterAHyphenThatWordWrapBreaksAtStaysOnTheLine",
                  std::string(70, 'a') + " well- LF",
                  {{std::string(70, 'a') + " well- ", 0}, {"LF", 0}}},
        read_case{"ASecondSpaceThatWordWrapBreaksAtStaysOnTheLine",
                  std::string(72, 'a') + " b,  LF",
                  {{std::string(72, 'a') + " b,  ", 0}, {"LF", 0}}},
        read_case{"ALeadingSpaceThatWordWrapBreaksAtStays",
                  " " + std::string(80, 'x'),
                  {{" ", 0}, {std::string(77, 'x'), 0}, {"xxx", 0}}},
        read_case{"NoLineEndAtTheEnd", "one\r\ntwo", {{"one", end}, {"two", 0}}},
        read_case{"ASubstituteCharacterEndsTheText",
                  std::string("abc\x1A"
                              "def"),
                  {{"abc", 0}}},
        read_case{"ANulEndsTheText", std::string("abc\0def", 7), {{"abc", 0}}},
        read_case{"CrCrLfAndALoneLfEachEndAParagraph",
                  "a\nb\r\nc\r\r",
                  {{"a", end}, {"b", end}, {"c", end}, {"", end}}},
        read_case{"OtherBytesAreCharacters", "\t\x01\xFF\x80", {{"\t\x01\xFF\x80", 0}}},
        read_case{"NothingButTheHeader", "", {}}),
    case_name{});

TEST_F(BlockFiles, WhatIsNoBlockFileInsertsNothing) {
    put_doc_file("SHORT.KVD", "\xFF");
    put_doc_file("OTHER.KVD", std::string("\x00\x02\x01\x00text", 8));
    line_chain chain;
    for (const char* path : {"C:\\DOC\\SHORT.KVD", "C:\\DOC\\OTHER.KVD", "C:\\DOC\\NONE.KVD"})
        EXPECT_EQ(read_block_file(path, chain), block_read::not_found) << path;
    build(test_section, {{"kept", end}});
    edit(join({cmd('r'), keys_of("other"), {key_enter}}));
    EXPECT_EQ(section(), (std::vector<text_line>{{"kept", end}}));
    expect_sound_pool();
}

// Random bytes: every character but CR, LF and the spaces at line breaks comes back in order,
// no line holds more than 77, and nothing of the pool is lost.
TEST_F(BlockFiles, RandomBytesKeepTheirCharactersAndTheLinesStayWithinBounds) {
    std::mt19937 gen(16);
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        const int n = std::uniform_int_distribution<int>(0, 4000)(gen);
        for (int i = 0; i < n; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 99)(gen);
            char c = static_cast<char>('a' + kind % 26);
            if (kind < 15)
                c = ' ';
            else if (kind < 18)
                c = '\r';
            else if (kind < 21)
                c = '\n';
            else if (kind < 24)
                c = '-';
            else if (kind < 27)
                c = static_cast<char>(std::uniform_int_distribution<int>(128, 255)(gen));
            bytes += c;
        }
        put_doc_file("RANDOM.KVD", std::string("\xFF\x01\x01\x00", 4) + bytes);
        line_chain chain;
        const block_read r = read_block_file("C:\\DOC\\RANDOM.KVD", chain);
        std::string expected, got;
        for (char c : bytes)
            if (c != '\r' && c != '\n' && c != ' ') expected += c;
        for (const text_line& l : chain_lines(chain)) {
            EXPECT_LE(l.text.size(), 77u);
            for (char c : l.text)
                if (c != ' ') got += c;
        }
        if (r == block_read::pool_full) {
            EXPECT_EQ(chain.first, no_line);
        } else {
            EXPECT_EQ(got, expected) << "round " << round;
        }
        free_chain(chain);
        expect_sound_pool();
    }
}

TEST_F(BlockFiles, AFileTooLargeForThePoolIsRefusedWithAMessageAndInsertsNothing) {
    build(test_section, {{"kept", end}});
    put_doc_file("BIG.KVD", std::string("\xFF\x01\x01\x00", 4) + std::string(1000, 'y'));
    build(8, std::vector<text_line>(pool().free_count - 5, {"x", 0})); // the pool nearly full
    const uint16_t free_before = pool().free_count;
    std::string message;
    keys.before_read = [&] {
        if (keys.keys.size() == 2) message = cells(24, 10, 30);
    };
    edit(join({cmd('r'), keys_of("big"), {key_enter}, {' '}}));
    EXPECT_EQ(message, "Error...Not Enough Free Lines!");
    EXPECT_EQ(section(), (std::vector<text_line>{{"kept", end}}));
    EXPECT_EQ(pool().free_count, free_before);
}

TEST_F(BlockFiles, ADeviceNameIsRefusedWithAMessageAndNothingIsWritten) {
    build(test_section, {{"secret text", end}});
    std::string message;
    keys.before_read = [&] {
        if (message.empty() && cells(12, 27, 24).find("Error") != std::string::npos)
            message = cells(12, 27, 24);
    };
    edit(join(
        {cmd('b'), {key_end}, cmd('k'), cmd('w'), keys_of("prn"), {key_enter, key_esc, key_esc}}));
    EXPECT_EQ(message, "  Error...Device Name!  ");
    EXPECT_TRUE(std::filesystem::is_empty(drive.path / "DOC"));
    EXPECT_FALSE(std::filesystem::exists(drive.path / "DOC" / "PRN.KVD"));
}

TEST_F(BlockFiles, DeleteRemovesTheNamedBlockFileAndNeverTheScrapFile) {
    put_doc_file("OLD.KVD", file_of("x"));
    put_doc_file("SCRAP.KVD", file_of("y"));
    build(test_section, {{"", 0}});
    const int before = bells();
    edit(join(
        {cmd('j'), keys_of("scrap"), {key_enter, key_esc}, cmd('j'), keys_of("old"), {key_enter}}));
    EXPECT_EQ(bells(), before + 1); // SCRAP: the bell, and the name is asked again
    EXPECT_FALSE(doc_exists("OLD.KVD"));
    EXPECT_TRUE(doc_exists("SCRAP.KVD"));
}

TEST_F(BlockFiles, PrintRunsTheDocumentPrinterWithTheFullNameOrSaysItCannot) {
    build(test_section, {{"", 0}});
    char* entry = reinterpret_cast<char*>(&setting(ls::program_entry + 2 * ls::program_entry_size));
    std::memcpy(entry, "C:", 2);
    std::memcpy(entry + ls::program_dir, "\\KVT\\", 5);
    std::filesystem::create_directories(drive.path / "KVT");
    std::string box;
    keys.before_read = [&] {
        if (box.empty() && cells(10, 23, 5) == "Error") box = cells(10, 23, 33) + cells(11, 27, 25);
    };
    edit(join({cmd('p'), keys_of("notes"), {key_enter, ' '}}));
    EXPECT_EQ(box, "Error...Cannot Spawn PRT_DOCS.COM"
                   "Press any key to continue");

    const std::string noted = (drive.path / "printed.txt").string();
    const auto program = drive.path / "KVT" / "PRT_DOCS.COM";
    std::ofstream(program) << "#!/bin/sh\necho \"$@\" > '" + noted + "'\n";
    ::chmod(program.c_str(), 0755);
    box.clear();
    edit(join({cmd('p'), keys_of("notes"), {key_enter}}));
    EXPECT_EQ(box, "");
    std::ifstream in(noted);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "C:\\DOC\\NOTES.KVD\n");
}

} // namespace
