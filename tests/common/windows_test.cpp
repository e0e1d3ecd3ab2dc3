// The window stack: save and restore of cells and cursor, nesting, and the fifth level.
#include "common/frames.h"
#include "common/message_line.h"

#include "fake_keys.h"
#include "screen_fixture.h"
#include "shared_session.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Windows = ScreenTest;

// Checks that save_window and restore_window, paired last in first out, give back the cells and
// the cursor. The level is -1 with nothing saved and 3 with four windows saved. Snapshots copy
// characters and attributes of the whole screen, so equal ones mean that no cell differs. The
// fifth save ends its process, so it runs in a forked child whose screen is read back through a
// session file.
std::vector<uint8_t> snapshot() {
    return std::vector<uint8_t>(plat::video_memory(), plat::video_memory() + plat::video_bytes);
}

TEST_F(Windows, NestedSaveAndRestoreGiveBackCellsAndCursor) {
    fill_pattern();
    const auto original = snapshot();
    const window_rect outer{2, 5, 6, 20}, inner{0, 0, 24, 79};

    set_cursor(3, 4);
    save_window(outer);
    draw_box(5, 2, 19, 5, "OUTER", 2);
    const auto with_outer = snapshot();
    // The cursor moves before each save so that every level has its own position to give back;
    // 20,21 belongs to none and is lost.
    set_cursor(10, 11);
    save_window(inner);
    clear_screen(1);
    set_cursor(20, 21);

    restore_window(inner);
    EXPECT_EQ(with_outer, snapshot());
    int row, col;
    plat::bios_get_cursor(row, col);
    EXPECT_EQ(10, row);
    EXPECT_EQ(11, col);
    restore_window(outer);
    EXPECT_EQ(original, snapshot());
    plat::bios_get_cursor(row, col);
    EXPECT_EQ(3, row);
    EXPECT_EQ(4, col);
    // Restoring moves the write position along with the hardware cursor.
    get_write_position(row, col);
    EXPECT_EQ(3, row);
    EXPECT_EQ(4, col);
    EXPECT_EQ(-1, windows().level);
}

TEST_F(Windows, RectangleReachingPastTheScreenStaysInsideBothBuffers) {
    fill_pattern();
    const auto original = snapshot();
    const window_rect past{20, 70, 200, 250};
    save_window(past);
    clear_screen(1);
    restore_window(past);
    // Only rows 20 to 24 and columns 70 to 79 of the rectangle are on the screen; the rest of the
    // screen stays cleared.
    for (int r = 20; r < 25; ++r)
        for (int c = 70; c < 80; ++c)
            ASSERT_EQ(original[(r * 80 + c) * 2], ch(r, c)) << r << "," << c;
    restore_window(past); // unpaired: nothing happens
    EXPECT_EQ(-1, windows().level);
}

TEST_F(Windows, FourLevelsAllowedTheFifthEndsTheProgram) {
    // The screen lives in a session file, so what the dying child drew can be read back.
    const std::string path = test_session::path_for("windows");
    // Must come before the fork, so that parent and child share the same screen.
    ASSERT_TRUE(plat::create_session_file(path.c_str()));
    const window_rect r{1, 1, 3, 3};
    for (int i = 0; i < 4; ++i) save_window(r);
    EXPECT_EQ(3, windows().level);
    fake_keys keys;
    keys.keys = {key_enter}; // "Hit RETURN when ready"
    // Only the child makes this save. The parent stays at level 3, and the four restores below
    // match its own saves.
    EXPECT_EXIT(save_window(r), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ("Window Buffer Exceeded", text(23, 0, 22));
    for (int i = 0; i < 4; ++i) restore_window(r);
    EXPECT_EQ(-1, windows().level);
    std::remove(path.c_str());
}

TEST_F(Windows, MessageLineShowsUntilAKeyAndRestoresRow24) {
    fill_pattern();
    const auto original = snapshot();
    fake_keys keys;
    keys.keys = {'x'};
    std::string shown;
    uint8_t text_attr = 0, blank_attr = 0;
    // Reads the row while the message is waiting for its key; by the time show_message_line
    // returns, the row has been restored.
    keys.before_read = [&] {
        shown = text(24, 0, 80);
        text_attr = attr(24, 0);
        blank_attr = attr(24, 75);
    };
    show_message_line("Press any key");
    std::string untouched; // 76 blanks: the last four cells keep what was there
    for (int c = 76; c < 80; ++c) untouched += static_cast<char>(original[(24 * 80 + c) * 2]);
    // 13 characters and 63 blanks make the 76 cells of the message.
    EXPECT_EQ("Press any key" + std::string(63, ' ') + untouched, shown);
    EXPECT_EQ(colour_attribute(9), text_attr);
    EXPECT_EQ(colour_attribute(9), blank_attr);
    EXPECT_EQ(original, snapshot());
    EXPECT_EQ(-1, windows().level);
}

} // namespace
