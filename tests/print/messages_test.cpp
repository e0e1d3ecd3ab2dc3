// Message boxes: the wrapping rules, the box geometry, and each kind's title, footer,
// colours, closing keys and what follows the box.
#include "print/messages.h"

#include "platform/dos_files.h"
#include "print_fixture.h"

#include <cstring>

#include <string>
#include <vector>

namespace {

// Key codes hold the scan code in the high byte and the character in the low byte, here carriage
// return.
constexpr uint16_t enter = 0x1C0D;
// The character byte is 0x16, the 22 that message_box() answers further down.
constexpr uint16_t ctrl_v = 0x2F16;

using Messages = PrintTest;

std::string word(size_t n, char c = 'w') {
    return std::string(n, c);
}

// The usable width is what lies between the two frame columns: 74 - 5 - 1 = 68. A single word may
// fill all 68, but a text with a space that reaches 68 is already broken at that space. 20000
// characters would need 295 lines and are held at 99.
TEST(WrappedLines, BreakRulesBetweenColumns5And74) {
    struct Case {
        std::string text;
        int lines;
        const char* why;
    } cases[] = {
        {"", 1, "an empty text still takes a line"},
        {"short text", 1, "fits"},
        {word(67), 1, "one short of the width"},
        {word(68), 1, "a word of exactly the width"},
        {word(69), 2, "a word over the width is cut at 68"},
        {word(30) + " " + word(37), 2, "68 characters reach the width and break at the space"},
        {word(68) + " " + word(10), 2, "a space just past the width ends a full line"},
        {word(40) + " " + word(40) + " " + word(40), 3, "breaks at the last space"},
        {word(20000), 99, "no more than 99 lines"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, count_wrapped_lines(c.text.c_str(), 5, 74)) << c.why;
    EXPECT_EQ(3, count_wrapped_lines("aa bb cc", 0, 4)) << "width 3 from the columns";
}

// The box engine's text rows for `text` in a box of rows 10..bottom, columns 5..74.
std::vector<std::string> box_rows(const std::string& text, int bottom) {
    std::vector<std::string> rows;
    fake_keys keys;
    keys.keys = {enter};
    keys.before_read = [&] {
        for (int r = 11; r < bottom; ++r) rows.push_back(ScreenTest::text(r, 6, 68));
    };
    message_box("", text.c_str(), "", 9, 10, bottom, 5, 74, "\r");
    for (auto& r : rows)
        while (!r.empty() && r.back() == ' ') r.pop_back();
    return rows;
}

TEST_F(Messages, BoxWrapsAtSpacesAndCutsLongWordsAndTheLastRow) {
    // The first two words take 61 characters. With the next space only 6 of the 68 columns remain,
    // so the long word moves to the next row, where it is cut after 68 and leaves "cc".
    std::string first = word(40, 'a') + " " + word(20, 'b');
    std::string text = first + " " + word(70, 'c') + " end";
    auto rows = box_rows(text, 15);
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(first, rows[0]);
    EXPECT_EQ(word(68, 'c'), rows[1]) << "a word over 68 characters is cut at 68";
    EXPECT_EQ("cc end", rows[2]);
    EXPECT_EQ("", rows[3]);

    // Only one text row: it is cut at the width, not at the last space before it.
    rows = box_rows(first + " " + word(20, 'd'), 12);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(first + " " + word(6, 'd'), rows[0]);
}

struct kind_case {
    const char* name;
    // The text is passed through "%s", so that a percent sign in it would not be taken as a
    // conversion.
    void (*show)(const char*);
    const char* title;
    // Number handed to colour_attribute(), not the attribute byte itself.
    int colour;
    const char* prefix;
};
const kind_case kinds[] = {
    {"warning", [](const char* t) { warning("%s", t); }, " Warning Message ", 9, "WARNING: "},
    {"info", [](const char* t) { info("%s", t); }, " Informational Message ", 7, "INFORMATIONAL: "},
};

TEST_F(Messages, WarningAndInfoBoxesShowTheirKindAndGiveTheScreenBack) {
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        // A patterned screen and a cursor away from the box make it visible whether both are given
        // back after the box closes.
        fill_pattern();
        std::vector<uint8_t> before(plat::video_memory(), plat::video_memory() + plat::video_bytes);
        set_cursor(3, 7);
        std::vector<std::string> shown;
        int cursor_row = -1, cursor_col = -1;
        uint32_t bells_before = bells();
        bios.keys = {enter};
        // Runs while the box waits for its key. Rows 9 to 14 are kept, one more on each side than
        // the box should take, to catch a box that is too tall.
        bios.before_read = [&] {
            for (int r = 9; r <= 14; ++r) shown.push_back(text(r, 0, 80));
            plat::bios_get_cursor(cursor_row, cursor_col);
            EXPECT_EQ(218, ch(10, 5));
            EXPECT_EQ(217, ch(13, 74));
            EXPECT_EQ(colour_attribute(3), attr(10, 5)) << "the frame";
            EXPECT_EQ(colour_attribute(k.colour), attr(11, 6)) << "the text";
            EXPECT_EQ(colour_attribute(k.colour), attr(12, 73)) << "the cleared inside";
            int title_col = (80 - static_cast<int>(std::strlen(k.title))) / 2;
            EXPECT_EQ(colour_attribute(0), attr(10, title_col)) << "the title";
            EXPECT_EQ(colour_attribute(8), attr(13, 27)) << "the footer";
        };
        // 71 characters, so that with its prefix and full stop the text needs two rows for both
        // kinds: 81 characters for the warning and 87 for the other.
        std::string msg = word(40, 'm') + " " + word(30, 'n');
        k.show(msg.c_str());

        ASSERT_EQ(6u, shown.size());
        EXPECT_NE(218, static_cast<uint8_t>(shown[0][5])) << "row 9 is left alone";
        // The expected top edge in the DOS character set: corners 0xDA and 0xBF with 68 line
        // characters between them.
        std::string top(70, '\xC4');
        top[0] = '\xDA';
        top[69] = '\xBF';
        // The title is centred on the 80 columns, and this string begins at column 5. A
        // 17-character title starts at column 31, which is position 26 here.
        size_t title_at = (80 - std::strlen(k.title)) / 2 - 5;
        top.replace(title_at, std::strlen(k.title), k.title);
        EXPECT_EQ(top, shown[1].substr(5, 70));
        std::string body = std::string(k.prefix) + msg + ".";
        // The break falls at the last space within the width. For the warning that is position 49:
        // 9 characters of prefix and 40 of the first word.
        size_t first = body.rfind(' ', 68);
        EXPECT_EQ(body.substr(0, first), std::string(shown[2].substr(6, first)));
        EXPECT_EQ(body.substr(first + 1), shown[3].substr(6, body.size() - first - 1));
        EXPECT_EQ(" Press RETURN to continue ", shown[4].substr(27, 26));
        EXPECT_NE(218, static_cast<uint8_t>(shown[5][5])) << "a box of two lines ends on row 13";
        EXPECT_EQ(10, cursor_row) << "the cursor waits at the box's corner";
        EXPECT_EQ(5, cursor_col);
        EXPECT_EQ(bells_before + 1, bells());

        // The whole video memory is compared, so characters and attributes outside the box are
        // covered too.
        EXPECT_EQ(0, std::memcmp(before.data(), plat::video_memory(), plat::video_bytes));
        int row, col;
        plat::bios_get_cursor(row, col);
        EXPECT_EQ(3, row);
        EXPECT_EQ(7, col);
        // The hook refers to variables of this round and must be gone before they are.
        bios.before_read = nullptr;
    }
}

TEST_F(Messages, OneLineBoxTakesRows10To12) {
    bios.keys = {enter};
    bios.before_read = [&] {
        EXPECT_EQ(218, ch(10, 5));
        EXPECT_EQ(179, ch(11, 5));
        EXPECT_EQ(192, ch(12, 5));
        // Prefix, message and the added full stop make exactly 30 characters.
        EXPECT_EQ("WARNING: prtopen() open error.", text(11, 6, 30));
    };
    warning("prtopen() open error");
}

TEST_F(Messages, ClosingKeysOfEachKind) {
    struct Case {
        const char* why;
        void (*show)();
        std::deque<uint16_t> keys;
        // Keys read until the box closes. It equals the number queued, so only the last key of
        // each case may close the box. 0x1C00 has Enter's scan code but no character, which shows
        // that the character byte decides.
        int reads;
    } cases[] = {
        {"warning closes on Ctrl-V", [] { warning("w"); }, {'x', 0x3B00, 0x011B, ctrl_v}, 4},
        {"warning closes on Enter", [] { warning("w"); }, {' ', enter}, 2},
        {"info ignores Ctrl-V", [] { info("i"); }, {ctrl_v, 0x1C00, enter}, 3},
    };
    for (auto& c : cases) {
        bios.keys = c.keys;
        bios.reads = 0;
        c.show();
        EXPECT_EQ(c.reads, bios.reads) << c.why;
    }
    // 0x1000 is the Q key without its character and 'z' is not in the closing set, so both are
    // passed over.
    bios.keys = {0x1000, 'z', ctrl_v};
    EXPECT_EQ(22, message_box("", "x", "", 7, 10, 12, 5, 74, "q\x16")) << "answers the key";
}

// The cut applies to the format, not to the expanded text. With 199 letters before "%d" only the
// "%" survives the cut, and such an unfinished conversion is dropped instead of being expanded.
// With 197 letters "%d!" just fits, and the result may then grow beyond 200.
TEST_F(Messages, FormatIsCutAt200CharactersBeforeExpansion) {
    struct Case {
        std::string format;
        std::string shown;
    } cases[] = {
        {word(250, 'f'), "WARNING: " + word(200, 'f') + "."},
        {word(199, 'f') + "%d", "WARNING: " + word(199, 'f') + "."},     // half a conversion
        {word(198, 'f') + "%3d", "WARNING: " + word(198, 'f') + "."},    // still unfinished
        {word(197, 'f') + "%d!", "WARNING: " + word(197, 'f') + "42!."}, // exactly 200
    };
    for (const auto& c : cases) {
        bios.keys = {enter};
        warning(c.format.c_str(), 42);
        // The composed text is still in the print frame after the box has closed.
        EXPECT_EQ(c.shown, print_frame().message_text);
    }
}

TEST_F(Messages, ThreeHundredCharactersStillFit) {
    // Prefix 9, body 290 and full stop 1 make 300. The body arrives through "%s", so the limit of
    // 200 on the format does not touch it.
    std::string body = word(290, 'x');
    bios.keys = {enter};
    warning("%s", body.c_str());
    EXPECT_EQ(300u, std::strlen(print_frame().message_text));
}

// Notes that the exit path ran: the print program hands its return command back there.
std::string& exit_marker() {
    static std::string path;
    return path;
}
// A file is used because the program ends in a child process, whose memory the test can't see.
void mark_exit() {
    std::ofstream(exit_marker()) << "exit path";
}

struct MessagesDeath : PrintDeathTest {
    void SetUp() override {
        PrintDeathTest::SetUp();
        // dump_path comes from the base SetUp, which therefore runs first. A marker left by an
        // earlier run would make exit_path_ran() answer true by mistake, so it is removed.
        exit_marker() = dump_path + ".exit";
        std::remove(exit_marker().c_str());
        add_exit_release(mark_exit);
    }
    void TearDown() override {
        std::remove(exit_marker().c_str());
        PrintDeathTest::TearDown();
    }
    bool exit_path_ran() const { return std::ifstream(exit_marker()).good(); }
};

TEST_F(MessagesDeath, ErrorBoxEndsTheProgramWithCodeZeroAndNoMessage) {
    // Has the child save its screen before it reads a key; the dumped_ functions read that copy
    // after the child has ended.
    dump_before_read();
    bios.keys = {'x', ctrl_v};
    EXPECT_EXIT(error("loadpak() PAK file [%s] not found", "KVT-A.PAK"),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ("     \xDA" + std::string(26, '\xC4') + " Error Message " + std::string(27, '\xC4') +
                  "\xBF",
              dumped_row(10));
    std::string line = "ERROR: loadpak() PAK file [KVT-A.PAK] not found.";
    EXPECT_EQ("     \xB3" + line + std::string(68 - line.size(), ' ') + "\xB3", dumped_row(11));
    EXPECT_EQ(colour_attribute(10), dumped_attr(11, 6));
    EXPECT_TRUE(exit_path_ran());
    // row() shows the screen as the child left it, unlike dumped_row(), which shows it with the
    // box still up.
    EXPECT_EQ("", row(23)) << "no exit message";
    EXPECT_EQ("", row(11)) << "the box is taken down first";
}

TEST_F(MessagesDeath, SystemTextIsAddedAndNeverExpanded) {
    dump_before_read();
    bios.keys = {enter};
    EXPECT_EXIT(error_with_system_text("copy of\t100%s\r\n"), ::testing::ExitedWithCode(0), "");
    // The tab turns into one blank, and two blanks stand before the colon where the line end was.
    // The "%s" stays as typed, since the given text is not used as a format.
    std::string expected =
        std::string("ERROR: copy of 100%s  : ") + std::strerror(plat::errno_value());
    while (expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(expected + ".", dumped_row(11).substr(6, expected.size() + 1));
    EXPECT_TRUE(exit_path_ran());
}

TEST_F(MessagesDeath, OverflowEndsWithCodeOneAfterItsLine) {
    struct Case {
        const char* routine;
        void (*show)(const char*);
    } cases[] = {
        {"warning", [](const char* t) { warning("%s", t); }},
        {"info", [](const char* t) { info("%s", t); }},
        {"error", [](const char* t) { error("%s", t); }},
    };
    // 295 characters pass the limit of 300 with each prefix: even the shortest, "ERROR: ", brings
    // the text to 303 with its full stop.
    std::string body = word(295, 'x');
    for (const auto& c : cases) {
        dump_before_read();
        bios.keys = {enter};
        EXPECT_EXIT(c.show(body.c_str()), ::testing::ExitedWithCode(1), "") << c.routine;
        // The overflow line goes to standard output and still waits for a key, which is why the
        // dump exists although no box was drawn.
        EXPECT_EQ(std::string("\r\n\a") + c.routine + "() err_msgx overflow! Hit RETURN.",
                  dumped_stdout());
        EXPECT_EQ("", dumped_row(10)) << "no box is drawn";
    }
}

} // namespace
