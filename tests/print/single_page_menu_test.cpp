// The single-page menu: its blocks listed by letter in one or two columns and over several
// screens, choosing blocks and printing them alone with the hidden ones, the selection as the
// stateline carries it, and a resumed single-page run.
#include "menu_fixture.h"

#include "print/pak_run.h"
#include "print/print_menu_loop.h"
#include "print/single_page.h"
#include "print/single_page_menu.h"

namespace {

struct SinglePage : MenuTest {
    // Letter A's PAK, read into the menu table, and letter B selected.
    void pages(const std::string& text) {
        pak("KVT-A.PAK", text);
        p_init();
        st.menu_letter = 'B';
    }
};

TEST_F(SinglePage, ThirtyBlocksTakeTwoScreens) {
    pages(pages_pak(30));
    keys.answers = {key_pgdn, key_pgdn};
    EXPECT_EQ(key_esc, dopmenu2());
    ASSERT_EQ(3u, screens.size());
    EXPECT_NE(std::string::npos, row_of(0, 0).find("*** SINGLE PAGE PRINT-MENU [KVT Form] ***"));
    EXPECT_EQ("Single page menu for above item A.", at(0, 4, 23, 34));
    // Screen 1: A-M on the left, N-Z on the right.
    EXPECT_EQ("A Page 1", at(0, 6, 2, 8));
    EXPECT_EQ("M Page 13", at(0, 18, 2, 9));
    EXPECT_EQ("N Page 14", at(0, 6, 42, 9));
    EXPECT_EQ("Z Page 26", at(0, 18, 42, 9));
    EXPECT_EQ("Menu screen 1 of 2", at(0, 19, 19, 18));
    EXPECT_EQ("Selected:   0 out of  30", at(0, 19, 44, 24));
    EXPECT_EQ("Enter: _  A-Z PgUp/Dn Select   RETURN Execute   ESC Exit", at(0, 22, 1, 56));
    // Screen 2: A-D, two to a column.
    EXPECT_EQ("A Page 27", at(1, 6, 2, 9));
    EXPECT_EQ("B Page 28", at(1, 7, 2, 9));
    EXPECT_EQ("C Page 29", at(1, 6, 42, 9));
    EXPECT_EQ("D Page 30", at(1, 7, 42, 9));
    EXPECT_EQ("  ", at(1, 8, 2, 2));
    EXPECT_EQ("Menu screen 2 of 2", at(1, 19, 19, 18));
    EXPECT_EQ("A-D", at(1, 22, 11, 3));
    // PgDn on the last screen goes back to the first.
    EXPECT_EQ("A Page 1", at(2, 6, 2, 8));
    EXPECT_EQ("Menu screen 1 of 2", at(2, 19, 19, 18));
}

TEST_F(SinglePage, FourteenBlocksInOneColumnFifteenInTwo) {
    pages(pages_pak(14));
    EXPECT_EQ(key_esc, dopmenu2());
    EXPECT_EQ("A Page 1", at(0, 6, 14, 8));
    EXPECT_EQ("N Page 14", at(0, 19, 14, 9));
    EXPECT_EQ(196, static_cast<uint8_t>(at(0, 5, 40, 1)[0])) << "no column divider";
    EXPECT_EQ(std::string(24, ' '), at(0, 19, 44, 24)) << "no counts below 27 blocks";
    EXPECT_EQ("Enter: _  A-N Select   RETURN Execute   ESC Exit", at(0, 22, 1, 48));

    screens.clear();
    pages(pages_pak(15));
    EXPECT_EQ(key_esc, dopmenu2());
    EXPECT_EQ("A Page 1", at(0, 6, 2, 8));
    EXPECT_EQ("H Page 8", at(0, 13, 2, 8));
    EXPECT_EQ("I Page 9", at(0, 6, 42, 8));
    EXPECT_EQ("O Page 15", at(0, 12, 42, 9));
    EXPECT_EQ("  ", at(0, 13, 42, 2));
    EXPECT_EQ(194, static_cast<uint8_t>(at(0, 5, 40, 1)[0]));
    EXPECT_EQ(179, static_cast<uint8_t>(at(0, 12, 40, 1)[0]));
    EXPECT_EQ(193, static_cast<uint8_t>(at(0, 20, 40, 1)[0]));
}

TEST_F(SinglePage, BOnScreenTwoPrintsThe28thListedBlockWithTheHiddenOnes) {
    // Blocks 0 and 10 hidden: 30 listed, the 28th being block 29 (page 30).
    pages(pages_pak(32, {0, 10}));
    keys.answers = {key_pgdn, 'B', '2'};
    EXPECT_EQ(key_esc, dopmenu2());
    EXPECT_EQ((std::vector<int>{1, 11, 30, 1, 11, 30}), printed);
    // The screen after the toggle (before the run) shows B selected and the count.
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ("B Page 30", at(2, 7, 2, 9));
    EXPECT_EQ("Selected:   1 out of  30", at(2, 19, 44, 24));
    EXPECT_EQ("@B@@@@@@@@@@@@@@@@@@@@@@@@", std::string(st.sp_selection))
        << "the B line is selected on screen 2";
    EXPECT_EQ(2, st.sp_screen);
    EXPECT_EQ(0, st.sp_menu);
    EXPECT_EQ('F', st.inf_copies_f);
}

TEST_F(SinglePage, ShiftF10ThenShiftF9LeavesNothingSelected) {
    pages(pages_pak(5));
    keys.answers = {key_shift_f10, '1', key_shift_f9, key_alt_b, '1'};
    EXPECT_EQ(key_esc, dopmenu2());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), printed) << "the second run prints nothing";
    EXPECT_EQ(std::vector<std::string>{"INFORMATIONAL: You must have at least one page selected "
                                       "for BUILD A PAK."},
              keys.boxes);
    EXPECT_EQ(0, selected_count(current_spage()));
}

TEST_F(SinglePage, DListsThePagesOfC) {
    pak("KVT-A.PAK", pages_pak(2));
    pak("KVT-C.PAK", pages_pak(3, {1}));
    p_init();
    st.menu_letter = 'D';
    keys.answers = {'B', key_enter};
    EXPECT_EQ(key_esc, dopmenu2());
    EXPECT_EQ(1, st.sp_menu);
    EXPECT_EQ("B Page 3", at(0, 7, 14, 8));
    EXPECT_EQ((std::vector<int>{2, 3}), printed) << "RETURN: the default copies";
    EXPECT_EQ(0, selected_count(print_menus().spage[0]));
}

TEST_F(SinglePage, NoListedBlocksWarns) {
    pages(pages_pak(2, {0, 1}));
    EXPECT_EQ(key_esc, dopmenu2());
    EXPECT_EQ(std::vector<std::string>{"WARNING: No single pages to select from this PAK."},
              keys.boxes);
    st.menu_letter = 'C';
    EXPECT_EQ("ERROR: dopmenu2().", fatal_text([] { dopmenu2(); }));
}

TEST_F(SinglePage, FindBiSearchesFromTheCurrentScreen) {
    pages(pages_pak(30));
    propak(menu_letter_entry('A')->path, 0, 0, 0, 0);
    single_page_state& s = current_spage();
    list_blocks(s);
    EXPECT_EQ(1, find_bi('B'));
    s.page = 2;
    list_blocks(s);
    EXPECT_EQ(27, find_bi('B'));
    EXPECT_EQ("ERROR: find_bi().", fatal_text([] { find_bi('E'); }));
}

TEST_F(SinglePage, AJStatelineResumesTheSinglePageRunAfterTheBlockThatChainedOut) {
    // Chained out of block 29 (the B line of screen 2) after its only command, no pass left,
    // copy 1 of 2; the second copy prints the hidden blocks and block 29 again.
    pak("KVT-A.PAK", pages_pak(32, {0, 10}));
    p_init();
    const char* line = "J~B^2~0101NF1F01TN1D00FFFF~1~11D~F000000~FF~02@B@@@@@@@@@@@@@@@@@@@@@@@@~4";
    keys.otherwise = key_f3; // then the stop questions, which F3 answers yes
    const char* args[] = {"pKVT", "SMITH.KVT", line};
    print_menu_loop(3, args, false);
    EXPECT_EQ((std::vector<int>{1, 11, 30}), printed) << "B of screen 2 restored as selected";
}

} // namespace
