// DOS devices: names, mapping to a host file and to a command's input, standard handles.
#include "dos_fixture.h"
#include "platform/keyboard.h"

#include <deque>

namespace {

using namespace plat;

using devices = dos_tree;

// DOS device names are opened through the ordinary DOS file calls, and the tests check where the
// bytes end up: appended to a host file, fed to a command's input, or dropped. Mappings and the
// key source are shared state set before the handle is used; handles 0, 3 and 4 are used without
// being opened. This helper insists that a write takes the whole string, which holds even for a
// device that discards it.
void write_str(int h, const std::string& s) {
    size_t put = 0;
    ASSERT_EQ(dos_write(h, s.data(), s.size(), put), 0);
    ASSERT_EQ(put, s.size());
}

TEST(device_names, are_names_in_any_form) {
    // Drive, directory, extension, closing colon and letter case do not matter.
    for (const char* yes : {"PRN", "prn:", "LPT1.TXT", "C:\\X\\com2", "CON", "aux", "Lpt3", "NUL"})
        EXPECT_TRUE(is_device_name(yes)) << yes;
    // The name must match as a whole, and the numbers end at LPT3 and COM2. "C:" has nothing left
    // once the drive is taken off.
    for (const char* no : {"PRNX", "LPT4", "COM3", "PR", "XPRN.TXT", "", "C:"})
        EXPECT_FALSE(is_device_name(no)) << no;
}

TEST_F(devices, a_device_mapped_to_a_file_is_appended_to) {
    std::string out = (root / "printer.out").string();
    map_device("prn:", device_kind::file, out);
    int h;
    ASSERT_EQ(dos_open("prn.txt", open_write, h), 0) << "PRN with any extension is PRN";
    uint16_t info;
    ASSERT_EQ(dos_device_info(h, info), 0);
    EXPECT_NE(info & 0x80, 0);
    // Bit 20h asks for raw mode. The mask clears the high byte, which the DOS call for setting
    // device information wants as zero.
    ASSERT_EQ(dos_set_device_info(h, (info | 0x20) & 0xFF), 0);
    ASSERT_EQ(dos_device_info(h, info), 0);
    EXPECT_NE(info & 0x20, 0) << "raw mode";
    write_str(h, "one ");
    dos_close(h);
    // Create must not empty the file as it would an ordinary one: "one " has to be there still
    // when the file is read below.
    ASSERT_EQ(dos_create("C:\\LPT1", 0, h), 0) << "LPT1 stands in for PRN; create opens it";
    write_str(h, "two ");
    dos_close(h);
    write_str(4, "three"); // standard handle 4 is PRN
    EXPECT_EQ(get("printer.out"), "one two three");
    EXPECT_FALSE(exists("c/PRN.TXT"));
    EXPECT_FALSE(exists("c/LPT1"));

    dos_stream* s = dos_fopen("PRN", "w");
    ASSERT_NE(s, nullptr);
    // The stream writes text, so each "\n" goes out as CR LF, while write_str sends its bytes
    // unchanged. Mode "w" does not empty the mapped file either.
    dos_fputs("\nend\n", s);
    dos_fclose(s);
    EXPECT_EQ(get("printer.out"), "one two three\r\nend\r\n");

    // The directory is looked up even in front of a device name.
    EXPECT_EQ(dos_open("\\NODIR\\PRN", open_write, h), err_path_not_found);
}

TEST_F(devices, a_device_mapped_to_a_command_feeds_its_input) {
    // Words run directly: the ";" and "$" reach dd as they are, no shell sees them.
    std::string out = (root / "queue;$X.out").string();
    // The command line is split into words at blanks. Arguments that hold a blank go through
    // map_device_command below, where "two words.out" stays one argument.
    map_device("LPT2", device_kind::command, "dd status=none of=" + out);
    int h;
    ASSERT_EQ(dos_open("LPT2", open_write, h), 0);
    write_str(h, "page 1\f");
    int copy;
    // The duplicate keeps the command's input open after h is closed, so page 2 reaches the same
    // dd process.
    ASSERT_EQ(dos_dup(h, copy), 0);
    dos_close(h);
    write_str(copy, "page 2\f");
    dos_close(copy); // the last close ends the input and waits for the command
    EXPECT_EQ(get("queue;$X.out"), "page 1\fpage 2\f");

    map_device_command("LPT3", {"dd", "status=none", "of=" + (root / "two words.out").string()});
    ASSERT_EQ(dos_open("LPT3", open_write, h), 0);
    write_str(h, "x");
    dos_close(h);
    EXPECT_EQ(get("two words.out"), "x");

    map_device("COM2", device_kind::command, "no-such-program-here");
    // A program that cannot be started is reported by the open, not by a later write.
    EXPECT_NE(dos_open("COM2", open_write, h), 0);
}

TEST_F(devices, unmapped_devices_swallow_output) {
    int h;
    for (const char* name : {"AUX", "COM1", "LPT2", "NUL"}) {
        ASSERT_EQ(dos_open(name, open_read_write, h), 0) << name;
        write_str(h, "gone");
        char c;
        // Starts at 1 so that the 0 checked below must have been stored by the read.
        size_t got = 1;
        EXPECT_EQ(dos_read(h, &c, 1, got), 0);
        EXPECT_EQ(got, 0u) << name << " reads as end of file";
        dos_close(h);
    }
    write_str(3, "aux");
    EXPECT_FALSE(exists("c/AUX"));
    EXPECT_TRUE(std::filesystem::is_empty(root / "c"));
}

// Keys from a list, for the console's input.
struct listed_keys : key_source {
    // Each key is a BIOS word, scan code in the high byte and character in the low: 1C0Dh is
    // Enter, and 3B00h is F1, which has no character.
    std::deque<uint16_t> keys;
    bool waiting() override { return !keys.empty(); }
    uint16_t read() override {
        // An exhausted list answers Enter, so a line read that asks for more keys than were listed
        // still ends.
        uint16_t k = keys.empty() ? 0x1C0D : keys.front();
        if (!keys.empty()) keys.pop_front();
        return k;
    }
    bool wait(int) override { return waiting(); }
};

TEST_F(devices, the_console_reads_lines_in_cooked_mode_and_keys_in_raw_mode) {
    listed_keys keys;
    // Backspace takes the b away again and F1 adds nothing, so the first line is "ac". The second
    // Enter ends "xy", which is then read in two parts.
    keys.keys = {'a', 'b', 0x0E08 /* backspace */, 0x3B00 /* F1 */, 'c', 0x1C0D, 'x', 'y', 0x1C0D};
    set_key_source(&keys);
    char buf[16];
    size_t got = 0;
    ASSERT_EQ(dos_read(0, buf, sizeof buf, got), 0);
    EXPECT_EQ(std::string(buf, got), "ac\r\n") << "edited line, extended keys left out";
    ASSERT_EQ(dos_read(0, buf, 2, got), 0);
    EXPECT_EQ(std::string(buf, got), "xy");
    ASSERT_EQ(dos_read(0, buf, sizeof buf, got), 0);
    EXPECT_EQ(std::string(buf, got), "\r\n") << "the rest of the line comes next";

    uint16_t info;
    ASSERT_EQ(dos_device_info(0, info), 0);
    EXPECT_EQ(info & 0x83, 0x83) << "a device, console input and output";
    ASSERT_EQ(dos_set_device_info(0, (info | 0x20) & 0xFF), 0);
    keys.keys = {0x3B00, 'q'};
    // A raw read returns after one key instead of filling the buffer: q is waiting already but
    // comes with the next call.
    ASSERT_EQ(dos_read(0, buf, sizeof buf, got), 0);
    EXPECT_EQ(std::string(buf, got), std::string("\0\x3B", 2)) << "an extended key is 0, scan";
    ASSERT_EQ(dos_read(0, buf, sizeof buf, got), 0);
    EXPECT_EQ(std::string(buf, got), "q");
    // The source is a local object, so it is taken out before it goes out of scope.
    set_key_source(nullptr);
}

} // namespace
