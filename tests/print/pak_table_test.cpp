// Loading PAK files into the block table: blocks and their numbers, the limits of 34
// commands and 105 blocks, the page orders, and the head read for the menu.
#include "pak_fixture.h"

#include "print/heapdump.h"

namespace {

using PakTable = PakTest;

// Builds the text of one block, which takes three lines when there are no commands: title, numbers
// and the closing "*". Text passed as commands must end each of its lines with a newline itself,
// or the "*" would run into the last command.
std::string pak_block_text(const std::string& title, const std::string& numbers,
                           const std::string& commands = "") {
    return "T " + title + "\nN " + numbers + "\n" + commands + "*\n";
}

const std::string head = "V 071387\nT The PAK\n";

// Stops at the first null title, so a block that lies behind an emptied one is not listed. The
// page order cases make use of this.
std::vector<std::string> titles() {
    std::vector<std::string> t;
    for (int i = 0; i <= pak_blocks_max && pak_table().block[i].title; ++i)
        t.push_back(pak_table().block[i].title);
    return t;
}

TEST_F(PakTable, BlocksKeepTheirTitlesNumbersAndCommands) {
    std::string text = head + "; first block\n" +
                       pak_block_text("Cover", "2 3 4 5 6", ": TOP\nE x\n") +
                       "H Hidden one\nN 0 1 0 0 1\nG TOP\n*\n";
    loadpak(pak("A.PAK", text).c_str());
    const pak_block& b0 = pak_table().block[0];
    EXPECT_STREQ("Cover", b0.title);
    EXPECT_EQ(0, b0.hidden);
    // The five numbers of the N line land in these fields in the order they are written.
    EXPECT_EQ(2, b0.ord);
    EXPECT_EQ(3, b0.rep);
    EXPECT_EQ(4, b0.pagetype);
    EXPECT_EQ(5, b0.draft_ptype);
    EXPECT_EQ(6, b0.final_ptype);
    // The blank after the command letter is dropped on loading: ": TOP" is kept as ":TOP" and "E
    // x" as "Ex".
    EXPECT_STREQ(":TOP", b0.com[0]);
    EXPECT_STREQ("Ex", b0.com[1]);
    EXPECT_EQ(nullptr, b0.com[2]);
    // An H line takes the place of the T line and marks the block as hidden.
    EXPECT_EQ(1, pak_table().block[1].hidden);
    EXPECT_EQ(nullptr, pak_table().block[2].title) << "the table ends";
    EXPECT_EQ(2, pak_block_count());

    // Loading again frees the old texts: nothing of the first PAK stays on the heap.
    loadpak(pak("B.PAK", head).c_str());
    EXPECT_EQ(0, pak_block_count()) << "a PAK of only its V and T lines is empty";
    int used = 0;
    for (const auto& e : print_frame().heap) used += e.used;
    EXPECT_EQ(0, used);
}

TEST_F(PakTable, ThirtyFourCommandsFitABlockAndAThirtyFifthDoesNot) {
    std::string commands;
    // The comment lines take no command slot but do count as lines of the file, which is why each
    // command adds two to the line number expected below.
    for (int i = 0; i < 34; ++i) commands += "E " + std::to_string(i) + "\n; comment\n";
    loadpak(pak("A.PAK", head + pak_block_text("B", "1 1 0 0 0", commands)).c_str());
    EXPECT_STREQ("E33", pak_table().block[0].com[33]);
    EXPECT_EQ(nullptr, pak_table().block[0].com[34]);
    // The "*" after a 35th command is the 36th line after the N line: 4 + 34 * 2 + 1 + 1.
    std::string text = head + pak_block_text("B", "1 1 0 0 0", commands + "E 34\n");
    EXPECT_EQ("ERROR: Too many commands in PAK block. {L74 [C:\\PAK\\A.PAK]}.",
              load_fatal("A.PAK", text));
}

TEST_F(PakTable, AHundredAndFiveBlocksFitTheTableAndOneMoreDoesNot) {
    std::string text = head;
    for (int i = 0; i < 105; ++i) text += pak_block_text("B" + std::to_string(i), "1 1 0 0 0");
    loadpak(pak("A.PAK", text).c_str());
    EXPECT_EQ(105, pak_block_count());
    EXPECT_STREQ("B104", pak_table().block[104].title);
    text += pak_block_text("B105", "1 1 0 0 0");
    EXPECT_EQ("ERROR: Too many PAK blocks. {L318 [C:\\PAK\\A.PAK]}.", load_fatal("A.PAK", text));
}

// Under 'A' a block with ord n goes to place n and a block with ord 0 loses its title. With ords 2
// 1 0 4, b1 and b0 come first, nothing claims place 3, and the emptied b2 there hides b3 from
// titles().
TEST_F(PakTable, PageOrders) {
    struct Case {
        char order;
        std::vector<int> ords;
        std::vector<std::string> expected;
        const char* why;
    } cases[] = {
        {'N', {2, 1, 0, 3}, {"b0", "b1", "b2", "b3"}, "the file's order"},
        {'I', {0, 0, 0, 0, 0}, {"b4", "b3", "b2", "b1", "b0"}, "reversed"},
        {'i', {0, 0, 0, 0}, {"b3", "b2", "b1", "b0"}, "a locked order in upper case"},
        {'A', {2, 1, 0, 3}, {"b1", "b0", "b3"}, "by ord, the emptied block last"},
        {'A', {2, 1, 0, 4}, {"b1", "b0"}, "the emptied block stays third and ends the run"},
        {'A', {1, 2, 3}, {"b0", "b1", "b2"}, "already in order"},
    };
    for (const auto& c : cases) {
        std::string text = head;
        for (size_t i = 0; i < c.ords.size(); ++i)
            text += pak_block_text("b" + std::to_string(i), std::to_string(c.ords[i]) + " 1 0 0 0");
        // Must be set before the load, because loadpak() itself puts the blocks in order.
        st.order_f = c.order;
        loadpak(pak("A.PAK", text).c_str());
        EXPECT_EQ(c.expected, titles()) << c.why;
    }
    st.order_f = 'X';
    EXPECT_EQ("ERROR: set_pakorder().", fatal_text([] { set_pakorder(); }));
}

// The last number of the first block picks the printer: 1 finds entry 2 and 0 finds entry 1,
// whatever the draft number says. A paper that no entry has, or a PAK without blocks, gives -902.
TEST_F(PakTable, TheHeadGivesTheTitleAndThePrinterOfTheFirstBlock) {
    // Entry 1 has paper 0, entry 2 paper 1.
    struct Case {
        std::string text;
        const char* title;
        int printer;
    } cases[] = {
        {head + pak_block_text("B", "1 1 0 0 1") + pak_block_text("C", "1 1 0 0 0"), "The PAK", 2},
        {head + pak_block_text("B", "1 1 0 1 0"), "The PAK", 1},
        {head + pak_block_text("B", "1 1 0 0 7"), "The PAK", -902},
        {head, "The PAK", -902},
    };
    for (const auto& c : cases) {
        int16_t printer = 0;
        char* title = read_pak_title(pak("A.PAK", c.text).c_str(), printer);
        ASSERT_NE(nullptr, title);
        EXPECT_STREQ(c.title, title);
        EXPECT_EQ(c.printer, printer) << c.text;
        // The title is a heap text that belongs to the caller, who has to release it.
        heap_release(title);
    }
    int16_t printer = 0;
    // A missing file is answered with null, while a malformed N line in an existing file is fatal.
    EXPECT_EQ(nullptr, read_pak_title("C:\\PAK\\NONE.PAK", printer));
    std::string path = pak("A.PAK", head + "T B\nN 1\n");
    const char* p = path.c_str();
    EXPECT_EQ("ERROR: Wrong number of number tokens. {L4 [C:\\PAK\\A.PAK]}.",
              fatal_text([&] { read_pak_title(p, printer); }));
}

} // namespace
