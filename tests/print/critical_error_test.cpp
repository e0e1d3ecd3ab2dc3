// The critical-error panel: what it shows for disk and character devices, the Retry, Fail and
// Quit answers, and the panel raised by a failing device write.
#include "print/critical_error.h"

#include "platform/devices.h"
#include "platform/dos_files.h"
#include "print_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using CriticalError = PrintTest;

// A panel row from column 18 to 58.
std::string framed(const std::string& inner) {
    // The 39 inner columns and two borders make the 41 columns from 18 to 58. A text of 19
    // characters gets 20 blanks after it. The inner text may not be longer than 39, or the
    // unsigned subtraction wraps round.
    return "\xB3" + inner + std::string(39 - inner.size(), ' ') + "\xB3";
}
// An inner row with a value written from column 44.
std::string valued(const char* label, const std::string& value) {
    // The inner area starts at column 19, so a label padded to 25 characters puts the value at 19
    // + 25 = 44. A label may have at most 25 characters.
    std::string s = label;
    return framed(s + std::string(25 - s.size(), ' ') + value);
}

TEST(CriticalErrorNames, ByCode) {
    const char* names[] = {"WRITE-PROTECTED",
                           "UNKNOWN UNIT",
                           "DEVICE NOT READY",
                           "UNKNOWN COMMAND",
                           "(CRC) ERROR IN DATA",
                           "BAD REQUEST STRUCTURE LENGTH",
                           "SEEK ERROR",
                           "UNKNOWN MEDIA TYPE",
                           "SECTOR NOT FOUND",
                           "PRINTER OUT OF PAPER",
                           "WRITE FAULT",
                           "READ FAULT",
                           "GENERAL FAILURE",
                           "DOS ERROR",
                           "DOS ERROR",
                           "INVALID DISK CHANGE",
                           "DOS ERROR"};
    // The codes 13, 14 and 16 have no name of their own and share the general text, as does a
    // negative code, checked next.
    for (int code = 0; code < 17; ++code) EXPECT_STREQ(names[code], critical_error_name(code));
    EXPECT_STREQ("DOS ERROR", critical_error_name(-1));
}

// For the errors from 19 up, the code is the DOS error less 19: 28 gives 9 and 39 gives 20. Access
// denied, 5, is reported as 12 instead. For a drive the low byte of the word is its number from A
// = 0, so D gives 3, and the high byte is 1E for the read and 1F for the others. A character
// device has the word 9900, attribute 8000 and a name padded to eight characters.
TEST(CriticalErrorReport, WhatDosReportsForAFailure) {
    struct Case {
        int dos_error;
        const char* device;
        uint16_t code, word, attribute;
        const char* name;
        uint16_t error_class, action, locus;
    } cases[] = {
        {19, "A:\\OUT.TXT", 0, 0x1F00, 0, "", 11, 7, 2},
        {21, "LPT1:", 2, 0x9900, 0x8000, "LPT1    ", 5, 7, 1},
        {28, "prn", 9, 0x9900, 0x8000, "PRN     ", 2, 7, 4},
        {29, "C:\\KVT\\PRN.TXT", 10, 0x9900, 0x8000, "PRN     ", 5, 4, 1}, // a device anywhere
        {30, "c:\\data\\a.kvt", 11, 0x1E02, 0, "", 5, 4, 1},               // a read
        {39, "D:\\OUT\\X.PRN", 20, 0x1F03, 0, "", 1, 4, 2},                // disk full
        {5, "COM2", 12, 0x9900, 0x8000, "COM2    ", 13, 4, 1},
        {34, "B:X", 15, 0x1F01, 0, "", 11, 7, 2},
    };
    for (const auto& c : cases) {
        critical_error_info e = describe_device_error(c.dos_error, c.device);
        SCOPED_TRACE(c.device);
        EXPECT_EQ(c.code, e.error_code);
        EXPECT_EQ(c.word, e.device_error_word);
        EXPECT_EQ(c.attribute, e.device_attribute);
        EXPECT_STREQ(c.name, e.device_name);
        EXPECT_EQ(c.dos_error, e.extended_error);
        EXPECT_EQ(c.error_class, e.error_class);
        EXPECT_EQ(c.action, e.action);
        EXPECT_EQ(c.locus, e.locus);
    }
}

TEST_F(CriticalError, PanelForAWriteProtectedFloppyThenRetry) {
    // A pattern in all cells makes the later comparison strict: a cell the panel failed to put
    // back would differ.
    fill_pattern();
    std::vector<uint8_t> before(plat::video_memory(), plat::video_memory() + plat::video_bytes);
    set_cursor(9, 33);
    set_cursor_shape(6, 7);
    std::vector<std::string> shown;
    int row = -1, col = -1, first = -1, last = -1;
    // The high byte is the scan code and the low byte the character, here a small r; capitals are
    // tried in a later test.
    bios.keys = {0x1372};
    // Runs when the program asks for a key, the one moment the panel is complete on the screen.
    // Rows, cursor and shape are copied out here because the panel is gone once the call returns.
    bios.before_read = [&] {
        for (int r = 0; r <= 24; ++r) shown.push_back(text(r, 0, 80));
        plat::bios_get_cursor(row, col);
        plat::bios_get_cursor_shape(first, last);
        EXPECT_EQ(colour_attribute(9), attr(4, 19));
        EXPECT_EQ(colour_attribute(9), attr(3, 18));
        // Column 23 is where the error's name starts, after the border and four blanks. The name
        // and the values have colour 8, the frame and the fixed text colour 9.
        EXPECT_EQ(colour_attribute(8), attr(5, 23));
        EXPECT_EQ(colour_attribute(8), attr(7, 44));
        EXPECT_EQ(colour_attribute(8), attr(13, 44));
    };
    uint32_t bells_before = bells();
    EXPECT_EQ(critical_answer::retry,
              critical_error_screen(describe_device_error(19, "A:\\REPORT.PRN")));

    ASSERT_EQ(25u, shown.size());
    auto panel = [](const std::string& s) { return s.substr(18, 41); };
    // A cell is two bytes, character then attribute, so row 2, column 18 is at (2 * 80 + 18) * 2 =
    // 356.
    EXPECT_EQ(before[(2 * 80 + 18) * 2], static_cast<uint8_t>(shown[2][18]))
        << "row 2 is left alone";
    EXPECT_EQ("\xDA" + std::string(39, '\xC4') + "\xBF", panel(shown[3]));
    std::vector<std::string> expected = {
        framed(" The following error has occurred:"),
        framed("    WRITE-PROTECTED"),
        framed(""),
        valued(" Device name.............", "Drive A:"),
        valued(" DOS critical error......", "0"),
        valued(" Device attribute word...", "0x0"),
        valued(" Extended error..........", "19"),
        valued(" Error class.............", "11"),
        valued(" Action..................", "7"),
        valued(" Locus...................", "2"),
        framed(""),
        framed(" Please correct problem and press [R],"),
        framed(" or press [F] if problem cannot be"),
        framed(" fixed, or press [Q] to abort program."),
        framed(" NOTE: Pressing [Q] may leave any work"),
        framed(" in an unknown state."),
        framed("        (R)etry (F)ail (Q)uit?"),
    };
    // Seventeen rows, from 4 to 20; the borders are on rows 3 and 21.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], panel(shown[4 + i])) << "row " << 4 + i;
    EXPECT_EQ("\xC0" + std::string(39, '\xC4') + "\xD9", panel(shown[21]));
    EXPECT_EQ(20, row);
    // The prompt is 30 characters long and starts at column 19, so it ends at 48; the cursor
    // stands one blank further on.
    EXPECT_EQ(50, col);
    EXPECT_EQ(0, first);
    EXPECT_EQ(7, last);
    EXPECT_EQ(bells_before + 1, bells());

    // All of video memory, attributes included, must be as before, and so must the cursor's place
    // and shape below.
    EXPECT_EQ(0, std::memcmp(before.data(), plat::video_memory(), plat::video_bytes));
    plat::bios_get_cursor(row, col);
    plat::bios_get_cursor_shape(first, last);
    EXPECT_EQ(9, row);
    EXPECT_EQ(33, col);
    EXPECT_EQ(6, first);
    EXPECT_EQ(7, last);
}

TEST_F(CriticalError, CharacterDeviceShowsItsName) {
    bios.keys = {0x2166};
    bios.before_read = [] {
        EXPECT_EQ(framed("    PRINTER OUT OF PAPER"), text(5, 18, 41));
        EXPECT_EQ(valued(" Device name.............", "PRN     "), text(7, 18, 41));
        EXPECT_EQ(valued(" Device attribute word...", "0x8000"), text(9, 18, 41));
        // The name starts at column 44 and has eight characters, so 51 is its last blank.
        EXPECT_EQ(colour_attribute(8), attr(7, 51)) << "the name's blank padding";
    };
    EXPECT_EQ(critical_answer::fail, critical_error_screen(describe_device_error(28, "PRN")));
}

TEST_F(CriticalError, OnlyRFOrQAnswer) {
    struct Case {
        std::deque<uint16_t> keys;
        critical_answer answer;
        uint32_t bells;
    } cases[] = {
        {{0x1352}, critical_answer::retry, 1},
        {{0x2146}, critical_answer::fail, 1},
        {{0x2D78, 0x1C0D, 0x011B, 0x3B00, 0x2166}, critical_answer::fail, 5},
    };
    for (const auto& c : cases) {
        bios.keys = c.keys;
        uint32_t before = bells();
        EXPECT_EQ(c.answer, critical_error_screen(describe_device_error(21, "LPT1")));
        EXPECT_EQ(c.bells, bells() - before);
        // An empty queue shows that the refused keys were read and dropped, not left for the
        // program to find later.
        EXPECT_TRUE(bios.keys.empty());
    }
}

TEST_F(CriticalError, DeviceErrorFailsAtOnceUntilThePanelIsInstalled) {
    uint32_t before = bells();
    EXPECT_EQ(critical_answer::fail, device_error(21, "PRN")); // no key is read
    EXPECT_EQ(before, bells());
    install_critical_error_screen();
    bios.keys = {0x1352};
    EXPECT_EQ(critical_answer::retry, device_error(21, "PRN"));
    // The count covers both calls, so one read means that the first call returned without asking.
    EXPECT_EQ(1, bios.reads);
}

// The exit function takes no arguments, so the path reaches it through this function; the static
// string keeps it for the whole run.
std::string& exit_marker() {
    static std::string path;
    return path;
}
void mark_exit() {
    std::ofstream(exit_marker()) << "exit path";
}

using CriticalErrorDeath = PrintDeathTest;

TEST_F(CriticalErrorDeath, QuitEndsAtOnceWithoutTheExitPath) {
    exit_marker() = dump_path + ".exit";
    // Registers a function that would leave a file behind if the usual exit path ran. EXPECT_EXIT
    // makes the call in a child process, where a mere variable would be lost with the child.
    add_exit_release(mark_exit);
    put_text(9, 20, "work in progress", 1);
    set_cursor(9, 21);
    // Saves the screen as it stands when a key is asked for, so the panel can still be checked
    // after the program has ended.
    dump_before_read();
    // The x is refused and the q after it quits.
    bios.keys = {0x2D78, 0x1071};
    EXPECT_EXIT(critical_error_screen(describe_device_error(19, "A:")),
                ::testing::ExitedWithCode(critical_quit_exit_code), "");
    EXPECT_EQ(framed("        (R)etry (F)ail (Q)uit?"), dumped_row(20).substr(18, 41));
    EXPECT_EQ("                    work in progress", row(9)) << "the screen is put back";
    EXPECT_EQ("", row(20));
    EXPECT_EQ(9, plat::session().cursor_row);
    EXPECT_EQ(21, plat::session().cursor_col);
    // The file cannot be opened because it was never made: quitting skipped the registered
    // function.
    EXPECT_FALSE(std::ifstream(exit_marker()).good()) << "nothing is handed back";
    std::remove(exit_marker().c_str());
}

TEST_F(CriticalError, FailingDeviceWriteRaisesThePanel) {
    if (!plat::is_device_name("PRN"))
        GTEST_SKIP() << "DOS devices are not mapped by this platform build yet";
    // On Linux a write to /dev/full fails for lack of space, which gives a real device error
    // without any special hardware.
    plat::map_device("PRN", plat::device_kind::file, "/dev/full");
    int handle = -1;
    ASSERT_EQ(plat::dos_ok, plat::dos_open("PRN", plat::open_write, handle));
    size_t put = 0;
    int err = plat::dos_write(handle, "page", 4, put);
    // DOS reports a full disk by a short count and no error, so a count under the 4 bytes asked
    // for is turned into the error here.
    if (err == plat::dos_ok && put < 4) err = plat::err_disk_full; // DOS: fewer bytes written
    ASSERT_NE(plat::dos_ok, err);
    install_critical_error_screen();
    bios.keys = {0x2166};
    bios.before_read = [&] {
        EXPECT_EQ(valued(" Device name.............", "PRN     "), text(7, 18, 41));
        // The number shown must be the one the write returned, so the panel is tied to the actual
        // failure.
        EXPECT_EQ(valued(" Extended error..........", std::to_string(err)), text(10, 18, 41));
    };
    EXPECT_EQ(critical_answer::fail, device_error(err, "PRN"));
    plat::dos_close(handle);
}

} // namespace
