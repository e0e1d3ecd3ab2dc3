// Tests of snapshots: the screen as code page 437 glyphs in UTF-8, the attributes in upper-case
// hexadecimal, the cursor line with the bell count, which the snapshot resets.
#include "platform/key_script.h"
#include "platform/session.h"
#include "platform/video.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace plat {
namespace {

// A file that cannot be opened yields an empty string, so a missing snapshot shows up as a failed
// comparison.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A final newline adds no empty last line, so 25 terminated rows give 25 entries.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). The corner U+2554 takes three
// bytes, E2 95 94, and counts once, so a row's width can be checked whatever its glyphs.
size_t code_points(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

class Snapshot : public ::testing::Test {
  protected:
    // A cell is two bytes, character then attribute: row 24, column 79 lands on bytes 3998 and
    // 3999.
    void put(int row, int col, uint8_t ch, uint8_t attr) {
        video_memory()[(row * 80 + col) * 2] = ch;
        video_memory()[(row * 80 + col) * 2 + 1] = attr;
    }
    // Must stay declared before dir_, which is initialised from it.
    temp_folder folder_{"kvt_snap_"};
    std::filesystem::path dir_ = folder_.path;
};

TEST_F(Snapshot, WritesScreenAttributesAndCursor) {
    put(0, 0, 'H', 0x1F);
    put(0, 1, 'i', 0x70);
    put(1, 0, 0xC9, 0x07); // double-line corner
    put(1, 1, 0xCD, 0x07);
    put(1, 2, 0x01, 0x07); // the picture of 01h
    put(1, 3, 0x00, 0x07); // code 0 shows as a space
    put(1, 4, 0x82, 0x07);
    put(24, 79, 0xDB, 0xCE); // bottom-right cell, blinking attribute
    bios_set_cursor(5, 10);
    bios_set_cursor_shape(6, 7);
    ring_bell();
    ring_bell();
    ring_bell();
    // Read before the snapshot, which sets the counter to zero.
    const uint32_t bells = session().bells;

    ASSERT_TRUE(write_snapshot(dir_.string(), "s1"));

    auto text = lines_of(slurp(dir_ / "s1.txt"));
    ASSERT_EQ(text.size(), 25u);
    for (const auto& l : text) EXPECT_EQ(code_points(l), 80u);
    EXPECT_EQ(text[0], "Hi" + std::string(78, ' '));
    // Five cells were written, the fourth shown as a space, and 75 blanks fill the row to 80.
    EXPECT_EQ(text[1], "\u2554\u2550\u263A \u00E9" + std::string(75, ' '));
    EXPECT_EQ(text[24], std::string(79, ' ') + "\u2588");

    auto attr = lines_of(slurp(dir_ / "s1.attr"));
    ASSERT_EQ(attr.size(), 25u);
    for (const auto& l : attr) EXPECT_EQ(l.size(), 160u);
    EXPECT_EQ(attr[0].substr(0, 6), "1F7007");
    // Two digits per cell put column 78 at offset 156: its untouched 07, then CE from the corner
    // cell.
    EXPECT_EQ(attr[24].substr(156), "07CE");
    EXPECT_EQ(attr[12], [] {
        std::string s;
        for (int i = 0; i < 80; ++i) s += "07";
        return s;
    }());

    EXPECT_EQ(slurp(dir_ / "s1.cur"), "5 10 6 7 " + std::to_string(bells) + "\n");
    EXPECT_EQ(session().bells, 0u) << "the bell count starts again after a snapshot";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "s1.txt.tmp"));
}

TEST_F(Snapshot, BellsCountFromThePreviousSnapshot) {
    ring_bell();
    ASSERT_TRUE(write_snapshot(dir_.string(), "a"));
    ASSERT_TRUE(write_snapshot(dir_.string(), "b"));
    // The bell count ends the line, and the first snapshot has already used up the one bell.
    EXPECT_EQ(lines_of(slurp(dir_ / "b.cur"))[0].back(), '0');
}

TEST_F(Snapshot, MissingFolderFails) {
    EXPECT_FALSE(write_snapshot((dir_ / "nope").string(), "x"));
}

} // namespace
} // namespace plat
