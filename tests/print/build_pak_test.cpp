// Build-a-PAK: the selected pages written as a PAK that reads back into the same blocks, the
// target letter and the questions, and the menu letter that gets the new PAK.
#include "menu_fixture.h"

#include "platform/process.h"
#include "print/build_pak.h"
#include "print/pak_run.h"
#include "print/single_page.h"
#include "print/single_page_menu.h"

namespace {

// Three blocks: commands of every kind of stored text, a hidden block, modifiers.
const char* const source_pak = "V 071387\n"
                               "T Source\n"
                               "T Cover page\n"
                               "N 2 3 4 5 6\n"
                               "C 27 'E' 200\n"
                               "P 1 5\n"
                               "I \"Y\" \"C:\\DATA\\X.KVS\" \"SAID \"\"HI\"\"\"\n"
                               "E C:\\LOG.TXT a line\n"
                               ": SAID \"HI\"\n"
                               "A 1 2 3 4 5 6 7 0\n"
                               "X 0 'B' 'y'\n"
                               "J \"N\" \"&FILE&\" \"==\" \"x\" \"L2\"\n"
                               "*\n"
                               "H Setup\n"
                               "N 0 1 0 0 0\n"
                               "D C:\\OUT.PRN:\n"
                               "*\n"
                               "T Second page\n"
                               "N 1 1 0 0 0\n"
                               "E12/1 C:\\LOG.TXT second\n"
                               "G L2\n"
                               "*\n"
                               "T Not chosen\n"
                               "N 1 1 0 0 0\n"
                               "P 3 0\n"
                               "*\n";

// A loaded block as plain values.
struct block_copy {
    std::string title;
    int hidden, ord, rep, pagetype, draft, final_;
    std::vector<std::string> commands;
    std::vector<int> modifiers; // mod1 * 256 + mod2 per command
    bool operator==(const block_copy&) const = default;
};

// Copies the table into plain values, so a list taken before one loadpak can be compared with a
// list taken after the next. The PAK's own title line is not a block: source_pak gives four, Cover
// page, Setup, Second page and Not chosen, at indexes 0 to 3.
std::vector<block_copy> loaded_blocks() {
    std::vector<block_copy> out;
    const pak_table_state& t = pak_table();
    // A null title ends the blocks, as a null command ends the commands of a block below; the
    // limits matter only when the slots are all taken.
    for (int b = 0; b < pak_blocks_max && t.block[b].title; ++b) {
        const pak_block& k = t.block[b];
        block_copy c{k.title,       k.hidden,      k.ord, k.rep, k.pagetype,
                     k.draft_ptype, k.final_ptype, {},    {}};
        for (int i = 0; i < pak_command_slots && k.com[i]; ++i) {
            c.commands.emplace_back(k.com[i]);
            // Both modifiers go into one number: the E12/1 command of Second page loads as 6 and 2
            // and becomes 6 * 256 + 2 = 1538. A command without modifiers gives 0.
            c.modifiers.push_back(k.mod1[i] * 256 + k.mod2[i]);
        }
        out.push_back(c);
    }
    return out;
}

struct BuildPak : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        pak("KVT-A.PAK", source_pak);
        p_init();
        // Set after p_init, and again by the test that runs p_init a second time. From here a Y
        // with no control key before it builds the PAK of letter C.
        st.menu_letter = 'B';
    }
    // Keys that type `text` and Enter.
    static std::vector<uint16_t> typed(const std::string& text) {
        // Each character becomes a key code of its own, so the texts should stay within ASCII.
        std::vector<uint16_t> k(text.begin(), text.end());
        k.push_back(key_enter);
        return k;
    }
    // Appends the parts to the key queue in the order given. The menu and the questions after it
    // read from this one queue, so the parts must follow the order in which the program asks.
    void answer(std::initializer_list<std::vector<uint16_t>> parts) {
        for (const auto& p : parts) keys.answers.insert(keys.answers.end(), p.begin(), p.end());
    }
    // The date has no leading zeros and the year counts from 1900: 17 April 1993 gives [CUSTOM
    // 4-17-93], and the year 2005 would show as 105.
    static std::string today_title(const std::string& title) {
        plat::dos_date d = plat::get_date();
        return "[CUSTOM " + std::to_string(d.month) + "-" + std::to_string(d.day) + "-" +
               std::to_string(d.year - 1900) + "] " + title;
    }
};

TEST_F(BuildPak, TheBuiltPakReadsBackIntoTheSameBlocksWithoutModifiers) {
    loadpak("C:\\PAK\\KVT-A.PAK");
    std::vector<block_copy> source = loaded_blocks();
    ASSERT_EQ(4u, source.size());
    // Shows that the source does have modifiers; without them, the later check that the built PAK
    // has none would prove nothing.
    ASSERT_EQ(256 * 6 + 2, source[2].modifiers[0]) << "the fixture's modifiers";
    // A and B (blocks 0 and 2), Alt-B, Ctrl-E for letter E, Y, the title.
    answer({{'A', 'B', key_alt_b, 5, 'Y'}, typed("My pages")});
    EXPECT_EQ(key_esc, dopmenu2());
    ASSERT_TRUE(exists("PAK/KVT-E.PAK"));
    const std::string text = read("PAK/KVT-E.PAK");
    EXPECT_EQ(0u, text.find("V 071387\n\n  THIS CUSTOM PAK MADE BY BUILD-PAK FROM PRINT.\n\nT " +
                            today_title("My pages") +
                            "\n\nT Cover page\nN 2 3 4 5 6\nC 27 69 200 \n"
                            "P 1 5\nI \"Y\" \"C:\\DATA\\X.KVS\" "
                            "\"SAID \"\"HI\"\"\"\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("\nA 1 2 3 4 5 6 7 0 \nX 0 66 121 \n"));
    // The command was E12/1 in the source; it is written as a bare E, which is why the modifiers
    // are cleared before the blocks are compared.
    EXPECT_NE(std::string::npos, text.find("\nE C:\\LOG.TXT second\nG L2\n*\n\n"));

    loadpak("C:\\PAK\\KVT-E.PAK");
    std::vector<block_copy> built = loaded_blocks();
    ASSERT_EQ(3u, built.size()) << "the block not chosen is left out, the hidden one kept";
    // Only the modifiers may differ between source and copy. With them set to 0, the comparison
    // covers the title, the numbers and the command texts of each block.
    for (auto& b : source)
        for (int& m : b.modifiers) m = 0;
    EXPECT_EQ(source[0], built[0]);
    // Setup was not among the chosen letters A and B; it comes along because it is hidden, and it
    // keeps its place between them.
    EXPECT_EQ(source[1], built[1]);
    EXPECT_EQ(source[2], built[2]);

    const menu_entry* e = menu_letter_entry('E');
    EXPECT_TRUE(e->offered);
    EXPECT_TRUE(e->has_pak);
    EXPECT_EQ(today_title("My pages"), e->title);
    EXPECT_STREQ("C:\\PAK\\KVT-E.PAK", e->path);
    EXPECT_EQ(menu_letter_entry('A')->printer, e->printer);
    // An empty push-back stack means no keys wait to open the menu again, unlike the case where
    // the target is the PAK being listed.
    EXPECT_EQ(-1, pushback().top) << "E is not the PAK the menu lists";
}

TEST_F(BuildPak, LongByteLinesAndLargeNumbersAreWrittenSoThatTheyReadBack) {
    // One number a byte would make lines of over 300 characters, which no PAK may hold; 40000
    // reads as a negative 16-bit number; a device text keeps its blank only before a colon;
    // the longest line a PAK may hold is written no longer.
    const std::string run(100, 'Q');
    // The command takes 5 characters up to and including the opening quote, then 113 letters and
    // the closing quote: 5 + 113 + 1 = 119.
    const std::string longest(113, 'R'); // a line of 119 characters and its line end
    pak("KVT-A.PAK", "V 071387\nT Long\nT Codes\nN 1 1 0 40000 0\nC \"" + run +
                         "\"\"\" 13\nX 0 \"" + run + "\"\nD OUT.PRN :\nX 0 \"" + longest +
                         "\"\n*\n");
    p_init();
    st.menu_letter = 'B';
    loadpak("C:\\PAK\\KVT-A.PAK");
    const std::vector<block_copy> source = loaded_blocks();
    answer({{'A', key_alt_b, 5, 'Y'}, typed("Long")});
    EXPECT_EQ(key_esc, dopmenu2());
    // The text ends in a quote, stored as a doubled one before the closing quote. The line of 113
    // letters is not searched for here; comparing the commands after the reload covers it.
    EXPECT_NE(std::string::npos,
              read("PAK/KVT-E.PAK")
                  .find("\nC \"" + run + "\"\"\" 13\nX 0 \"" + run + "\"\nD OUT.PRN :\n"));
    loadpak("C:\\PAK\\KVT-E.PAK");
    const std::vector<block_copy> built = loaded_blocks();
    ASSERT_EQ(1u, built.size());
    EXPECT_EQ(source[0].commands, built[0].commands);
    // 40000 does not fit a signed 16-bit number and loads as 40000 - 65536 = -25536. The written
    // form has to load as that same value.
    EXPECT_EQ(source[0].draft, built[0].draft);
}

TEST_F(BuildPak, TheInverseOrderWritesTheBlocksBackInTheOrderOfTheFile) {
    st.order_f = 'I';
    // Shift-F10 selects all the pages at once, so no letters are typed before Alt-B.
    answer({{key_shift_f10, key_alt_b, 'Y'}, typed("All")});
    EXPECT_EQ(key_esc, dopmenu2());
    // Normal order is put back before the reload, so the titles below show the order in the file
    // itself and not an order applied while reading it.
    st.order_f = 'N';
    loadpak("C:\\PAK\\KVT-C.PAK");
    std::vector<block_copy> built = loaded_blocks();
    ASSERT_EQ(4u, built.size());
    EXPECT_EQ("Cover page", built[0].title);
    EXPECT_EQ("Not chosen", built[3].title);
}

TEST_F(BuildPak, ATargetOfCOffersDAsItsSinglePageMenu) {
    answer({{'A', key_alt_b, 'Y'}, typed("Only cover")});
    EXPECT_EQ(key_esc, dopmenu2());
    EXPECT_TRUE(menu_letter_entry('C')->offered);
    EXPECT_TRUE(exists("PAK/KVT-C.PAK")) << "C is the first target";
    const menu_entry* d = menu_letter_entry('D');
    EXPECT_TRUE(d->offered);
    // D has a title and is offered, but has no PAK of its own; the mark in its printer field makes
    // it the single-page entry for C.
    EXPECT_FALSE(d->has_pak);
    EXPECT_EQ(mark_single_page, d->printer);
    EXPECT_STREQ("Single page menu for above item C.", d->title);
}

TEST_F(BuildPak, ATargetOfTheListedPakLeavesTheMenuToOpenItAgain) {
    // Ctrl-A: letter A, whose pages the menu lists; KVT-A.PAK exists, so Y to overwrite.
    answer({{'A', key_alt_b, 1, 'Y'}, typed("New A"), {'Y'}});
    EXPECT_EQ(key_esc, dopmenu2()) << "the pushed Esc";
    // Two keys were pushed: dopmenu2 has used up the Esc, and the Return is still waiting for the
    // caller.
    EXPECT_EQ(key_enter, peek_key()) << "then Return opens the single-page menu again";
    EXPECT_EQ(today_title("New A"), menu_letter_entry('A')->title);
    // The old selection is dropped, since it refers to pages of a PAK that has just been replaced.
    EXPECT_EQ(0, selected_count(print_menus().spage[0]));
    EXPECT_EQ(0u, read("PAK/KVT-A.PAK").find("V 071387\n\n  THIS CUSTOM PAK"));
}

TEST_F(BuildPak, NoOrEscapeWritesNothing) {
    const std::vector<std::vector<uint16_t>> cases[] = {
        {{'N'}},
        {{key_esc}},
        {{'x', 3, 'Y'}, {key_esc}},         // Ctrl-C: letter C; Esc at the title
        {{1, 'Y'}, typed("T"), {'q', 'N'}}, // letter A exists: not overwritten
    };
    for (const auto& c : cases) {
        // Each case starts from the same file, so a case that wrongly overwrote it could not hide
        // behind the next one.
        write("PAK/KVT-A.PAK", source_pak);
        st.sp_menu = 0;
        propak("C:\\PAK\\KVT-A.PAK", 0, 0, 0, 0);
        single_page_state& s = current_spage();
        list_blocks(s);
        // Marks the first listed block as chosen by hand. build_a_pak is called directly here,
        // without the menu that would make the selection.
        s.selected[0] = s.block[0] = 1;
        // Keys left unread by the case before must not answer the questions of this one.
        keys.answers.clear();
        for (const auto& p : c) keys.answers.insert(keys.answers.end(), p.begin(), p.end());
        build_a_pak();
        EXPECT_FALSE(exists("PAK/KVT-C.PAK"));
        // In the last case the q is passed over as no answer and the N then refuses, so the
        // existing file must be unchanged to the byte.
        EXPECT_EQ(source_pak, read("PAK/KVT-A.PAK"));
        EXPECT_FALSE(menu_letter_entry('C')->offered);
    }
}

} // namespace
