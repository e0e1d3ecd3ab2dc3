// The help viewer: paging through the screens of a help file on a mapped drive, the colour
// translation, and the bell for a missing or short file.
#include "common/help_viewer.h"

#include "fake_keys.h"
#include "platform/dos_files.h"
#include "screen_fixture.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct HelpViewer : ScreenTest {
    temp_folder help_folder{"kvt_help_"};
    fs::path folder = help_folder.path;
    fake_keys keys;
    std::vector<uint8_t> original;
    // What the viewer showed while it waited for each key.
    std::string first_chars;
    std::vector<uint8_t> last_attrs;
    int shape_first = -1, shape_last = -1;

    void SetUp() override {
        ScreenTest::SetUp();
        plat::map_drive('H', folder.string(), false);
        fill_pattern();
        original.assign(plat::video_memory(), plat::video_memory() + plat::video_bytes);
        keys.before_read = [this] {
            first_chars += static_cast<char>(ch(0, 0));
            last_attrs.push_back(attr(24, 79));
            plat::bios_get_cursor_shape(shape_first, shape_last);
        };
    }

    // A help file of `screens` records, record i all 'A' + i with colour index i + 1 (and
    // bits above the index that the viewer must ignore), plus `extra` bytes.
    void write_help(int screens, int extra = 0) {
        std::ofstream out(folder / "FORM.HLP", std::ios::binary);
        for (int i = 0; i < screens; ++i) {
            out.write("8 bytes.", help_header_size);
            for (int cell = 0; cell < 2000; ++cell) {
                out.put(static_cast<char>('A' + i));
                out.put(static_cast<char>(0xF0 | (i + 1)));
            }
        }
        for (int i = 0; i < extra; ++i) out.put('x');
    }
    // The tests that read a help file wait for the DOS file services.
    static bool file_services_missing() {
        int h = -1;
        int rc = plat::dos_open("H:\\FORM.HLP", plat::open_read, h);
        if (rc == plat::dos_ok) plat::dos_close(h);
        return rc == plat::err_invalid_function;
    }
    void expect_restored() {
        EXPECT_EQ(original, std::vector<uint8_t>(plat::video_memory(),
                                                 plat::video_memory() + plat::video_bytes));
        int first, last;
        plat::bios_get_cursor_shape(first, last);
        EXPECT_EQ(0, first);
        EXPECT_EQ(7, last);
        EXPECT_EQ(-1, windows().level);
    }
};

TEST_F(HelpViewer, MissingFileSoundsTheBellAndRestores) {
    show_help("H:\\FORM.HLP", 0);
    EXPECT_EQ(1u, plat::session().bells);
    EXPECT_EQ(0, keys.reads);
    expect_restored();
}

TEST_F(HelpViewer, PagesBetweenTheFirstAndLastScreen) {
    write_help(3, 100);
    if (file_services_missing()) GTEST_SKIP() << "DOS file services not available yet";
    keys.keys = {key_up, key_down, key_pgdn, key_down, key_pgup, key_esc};
    show_help("H:\\FORM.HLP", 3); // at the number of screens: starts at screen 0
    EXPECT_EQ("AABCCB", first_chars);
    const std::vector<uint8_t> want{colour_attribute(1), colour_attribute(1), colour_attribute(2),
                                    colour_attribute(3), colour_attribute(3), colour_attribute(2)};
    EXPECT_EQ(want, last_attrs);
    EXPECT_EQ(15, shape_first); // hidden while shown
    EXPECT_EQ(0, shape_last);
    EXPECT_EQ(0u, plat::session().bells);
    expect_restored();
}

TEST_F(HelpViewer, StartsAtTheGivenScreen) {
    write_help(3);
    if (file_services_missing()) GTEST_SKIP() << "DOS file services not available yet";
    keys.keys = {'x'};
    show_help("H:\\FORM.HLP", 2);
    EXPECT_EQ("C", first_chars);
    expect_restored();
}

TEST_F(HelpViewer, ShortFileSoundsTheBellAndWaitsForAKey) {
    write_help(0, 4007);
    if (file_services_missing()) GTEST_SKIP() << "DOS file services not available yet";
    keys.keys = {key_down, key_esc};
    show_help("H:\\FORM.HLP", 0);
    EXPECT_EQ(2u, plat::session().bells); // each attempt to show the short screen
    EXPECT_EQ(2, keys.reads);
    expect_restored();
}

} // namespace
