// The pick list: its box and items, the keys that move the highlight, the answers, and the
// screen put back after.
#include "menu/pick_list.h"

#include "menu_fixture.h"

#include <vector>

namespace {

// Runs pick_list on a fixed set of items and checks its drawing, its movement and the index it
// returns, or -1 when the user leaves without choosing. By default each key read records which
// item is highlighted; tests that look at something else put their own before_read in its place.
struct PickList : menu_test {
    // The first character of an item is its hot key and is not displayed: "1One" shows as "One".
    // The null pointer ends the list. Items 2 and 3 share the letter C in different case, to show
    // which one a hot key finds.
    static constexpr const char* items[] = {"AAlpha",       "BBravo", "cCharlie one",
                                            "CCharlie two", "1One",   nullptr};
    // The highlighted row while the list waits, per read.
    std::vector<int> highlighted;
    void SetUp() override {
        menu_test::SetUp();
        keys.before_read = [this] {
            int found = -1;
            // The five items stand on rows 13 to 17, and their text starts at column 12. Colour 5
            // marks the highlight, and -1 is recorded if no row has it.
            for (int r = 13; r < 18; ++r)
                if (colour(r, 12) == 5) found = r - 13;
            highlighted.push_back(found);
        };
    }
    int run(std::vector<uint16_t> typed, int first = 0) {
        keys.keys.assign(typed.begin(), typed.end());
        // Without this, positions from an earlier run in the same test would stay in front of the
        // new ones.
        highlighted.clear();
        return pick_list(10, 10, 30, 20, "CHOOSE", items, first);
    }
};

TEST_F(PickList, BoxTitleAndPaddedItems) {
    std::string before = screen_copy();
    std::vector<std::string> rows;
    keys.before_read = [&] {
        // The box spans columns 10 to 30 and rows 10 to 20; one more column and row take in the
        // edge where its shadow falls.
        for (int r = 10; r <= 21; ++r) rows.push_back(text(r, 10, 22));
    };
    keys.keys = {key_esc};
    EXPECT_EQ(-1, pick_list(10, 10, 30, 20, "CHOOSE", items, 1));
    ASSERT_EQ(12u, rows.size());
    const std::string mid = "\xB3" + std::string(19, ' ') + "\xB3";
    EXPECT_EQ("\xDA" + std::string(19, '\xC4') + "\xBF ", rows[0]);
    EXPECT_EQ("\xB3      CHOOSE       \xB3 ", rows[1]); // column 10 + (30 - 6 - 10 + 1) / 2
    EXPECT_EQ("\xB3 Alpha             \xB3", rows[3].substr(0, 21)); // padded to 17
    EXPECT_EQ("\xB3 Charlie one       \xB3", rows[5].substr(0, 21));
    EXPECT_EQ("\xB3 One               \xB3", rows[7].substr(0, 21));
    EXPECT_EQ(mid, rows[8].substr(0, 21));
    EXPECT_EQ("\xC0" + std::string(19, '\xC4') + "\xD9", rows[10].substr(0, 21));
    EXPECT_EQ(screen_copy(), before); // box and shadow gone again
    EXPECT_EQ(-1, windows().level);
}

TEST_F(PickList, ItemColoursFollowTheHighlight) {
    keys.before_read = [] {
        EXPECT_EQ(4, colour(13, 12));
        EXPECT_EQ(5, colour(14, 12));
        // Item text is padded to 17 characters, so its last cell is at 12 + 17 - 1 = 28.
        EXPECT_EQ(5, colour(14, 28)); // the padding too
        EXPECT_EQ(4, colour(15, 12));
        EXPECT_EQ(11, colour(11, 12)); // the title row
    };
    keys.keys = {key_enter};
    EXPECT_EQ(1, pick_list(10, 10, 30, 20, "CHOOSE", items, 1));
}

TEST_F(PickList, KeysMoveAndChoose) {
    // Each case starts at item `first`. From 4, Up, ^E and F5 step to 3, 2 and 1, and Enter
    // answers 1. Moves stop at either end instead of wrapping, and a hot key only moves the
    // highlight, so Enter must still follow.
    struct pick_case {
        const char* name;
        std::vector<uint16_t> keys;
        int first;
        int answer;
    } cases[] = {
        {"Down twice", {key_down, key_down, key_enter}, 0, 2},
        {"^X and F9 go down", {key_ctrl_x, key_f9, key_enter}, 0, 2},
        {"Up, ^E and F5 go up", {key_up, key_ctrl_e, key_f5, key_enter}, 4, 1},
        {"not before the first", {key_up, key_f5, key_enter}, 0, 0},
        {"not past the last", {key_down, key_down, key_enter}, 3, 4},
        {"End and Home", {key_end, key_enter}, 1, 4},
        {"Home", {key_home, key_enter}, 3, 0},
        {"hot key, lower case finds the first C", {'c', key_enter}, 0, 2},
        {"hot key in upper case", {'b', key_enter}, 4, 1},
        {"digit hot key", {'1', key_enter}, 0, 4},
        {"no item for a hot key", {'z', key_right, key_enter}, 1, 1},
        {"first out of range starts at the top", {key_enter}, 9, 0},
        {"Esc", {key_down, key_esc}, 0, -1},
        {"F3", {key_f3}, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer, run(c.keys, c.first));
        EXPECT_TRUE(keys.keys.empty());
        EXPECT_EQ(-1, windows().level);
    }
}

TEST_F(PickList, HighlightIsRedrawnAtEveryMove) {
    EXPECT_EQ(3, run({key_down, key_end, key_up, key_enter}, 0));
    // One entry per read, taken before the key acts: the start at 0, then 1 after Down, 4 after
    // End and 3 after Up, which Enter chooses.
    EXPECT_EQ((std::vector<int>{0, 1, 4, 3}), highlighted);
}

} // namespace
