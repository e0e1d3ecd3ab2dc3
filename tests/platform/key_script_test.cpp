// Tests of the key script: key names, parsing of every token kind with its errors, and the
// compiled file that qshel hands to the programs.
#include "platform/key_script.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace plat {
namespace {

// Checks the three stages of a key script: a name to a key value, script text to a list of
// entries, and that list to a file and back. An entry is either a key or a snapshot name, and
// keys_of and same build and compare lists of them. The parser and the file reader answer failure
// with false and a message, while the name lookup answers -1, since 0 is a valid key. The file
// tests work on one path in a temporary folder held by their fixture.
TEST(KeyScript, KeyNames) {
    // Keys that give a character have its code; function and cursor keys have a scan code in the
    // high byte and zero below, so F1 is 3B00h and F5, four further on, 3F00h. Ctrl with a letter
    // is its place in the alphabet: C-k is 11.
    const struct {
        const char* name;
        long key;
    } cases[] = {
        {"Enter", 13},      {"Esc", 27},        {"Tab", 9},         {"S-Tab", 0x0F00},
        {"BS", 8},          {"Space", 32},      {"Ins", 0x5200},    {"Del", 0x5300},
        {"Home", 0x4700},   {"End", 0x4F00},    {"PgUp", 0x4900},   {"PgDn", 0x5100},
        {"Up", 0x4800},     {"Down", 0x5000},   {"Left", 0x4B00},   {"Right", 0x4D00},
        {"F1", 0x3B00},     {"F5", 0x3F00},     {"F10", 0x4400},    {"F11", 0x8500},
        {"F12", 0x8600},    {"S-F1", 0x5400},   {"S-F10", 0x5D00},  {"S-F12", 0x8800},
        {"C-F1", 0x5E00},   {"C-F6", 0x6300},   {"C-F11", 0x8900},  {"A-F1", 0x6800},
        {"A-F6", 0x6D00},   {"A-F12", 0x8C00},  {"C-Left", 0x7300}, {"C-Right", 0x7400},
        {"C-Home", 0x7700}, {"C-End", 0x7500},  {"C-PgUp", 0x8400}, {"C-PgDn", 0x7600},
        {"C-Up", 0x8D00},   {"C-Down", 0x9100}, {"C-Enter", 10},    {"C-BS", 127},
        {"C-a", 1},         {"C-k", 11},        {"C-z", 26},        {"A-a", 0x1E00},
        {"A-q", 0x1000},    {"A-p", 0x1900},    {"A-m", 0x3200},    {"A-z", 0x2C00},
        {"A-1", 0x7800},    {"A-6", 0x7D00},    {"A-9", 0x8000},    {"A-0", 0x8100},
        {"A-=", 0x8300},    {"A--", 0x8200},    {"Break", 0},       {"#3B00", 0x3B00},
        {"#7f", 0x7F},      {"#0", 0},          {"#FFFF", 0xFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(key_value_of_name(c.name), c.key) << c.name;

    // Names are case-sensitive, a plain letter is no name, and # takes one to four hexadecimal
    // digits, so #12345 fails.
    for (const char* bad : {"F13", "F0", "enter", "Foo", "a", "S-a", "C-1", "C-", "A-", "#",
                            "#12345", "#xyz", "X-F1", "S-"})
        EXPECT_EQ(key_value_of_name(bad), -1) << bad;
}

std::vector<script_entry> keys_of(std::initializer_list<uint16_t> ks) {
    std::vector<script_entry> v;
    for (uint16_t k : ks) v.push_back({false, k, {}});
    return v;
}

bool same(const std::vector<script_entry>& a, const std::vector<script_entry>& b) {
    // Comparing the sizes first keeps the index within both lists.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].is_snap != b[i].is_snap || a[i].key != b[i].key || a[i].snap != b[i].snap)
            return false;
    return true;
}

TEST(KeyScript, ParsesEveryTokenKind) {
    std::vector<script_entry> out;
    std::string error;
    ASSERT_TRUE(
        parse_key_script("\"ab\" Enter\n  @snap first\t\"x\\\"y\\\\\" F1 #1E00 C-x\n", out, error))
        << error;
    std::vector<script_entry> want = keys_of({'a', 'b', 13});
    want.push_back({true, 0, "first"});
    for (auto& e : keys_of({'x', '"', 'y', '\\', 0x3B00, 0x1E00, 24})) want.push_back(e);
    EXPECT_TRUE(same(out, want));

    // Eight bytes of UTF-8 make four keys. The list still holds the eleven entries of the first
    // parse, so this also shows that a parse replaces them instead of adding to them.
    ASSERT_TRUE(parse_key_script("\"\xc3\xa9\xc2\xbd \xe2\x95\x94\"", out, error)) << error;
    EXPECT_TRUE(same(out, keys_of({0x82, 0xAB, ' ', 0xC9}))) << "UTF-8 text types code page 437";

    ASSERT_TRUE(parse_key_script("  \n ", out, error));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(parse_key_script("\"\"", out, error));
    EXPECT_TRUE(out.empty());
}

TEST(KeyScript, Errors) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"Enter Foo", "line 1: unknown key 'Foo'"},
        {"Enter\n\nF13", "line 3: unknown key 'F13'"},
        {"\"abc", "line 1: unterminated text"},
        {"\"a\\nb\"", "line 1: unknown escape in text (only \\\" and \\\\)"},
        {"\"a\"b", "line 1: text must be followed by a space"},
        {"\"\xe2\x82\xac\"", "line 1: character in text is not in code page 437"},
        {"\"\xff\"", "line 1: character in text is not in code page 437"},
        {"Enter @snap", "line 1: @snap needs a name"},
        {"@snap ../x", "line 1: bad snapshot name '../x'"},
        {"@snap a/b", "line 1: bad snapshot name 'a/b'"},
        {"ab\"c\"", "line 1: unknown key 'ab\"c\"'"},
    };
    for (const auto& c : cases) {
        std::vector<script_entry> out;
        std::string error;
        EXPECT_FALSE(parse_key_script(c.script, out, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

class CompiledScript : public ::testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the text is complete before a
    // reader opens the file.
    void write_raw(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    // Declared first because dir_ is built from it, and path_ from dir_.
    temp_folder folder_{"kvt_keys_"};
    std::filesystem::path dir_ = folder_.path;
    std::string path_ = (dir_ / "keys").string();
};

TEST_F(CompiledScript, RoundTrip) {
    // 0 and FFFFh are the ends of the 16-bit range; 0 is also the value of Break, so it must come
    // back as a key like the others.
    std::vector<script_entry> in = keys_of({'a', 0, 0x3B00, 0xFFFF});
    in.push_back({true, 0, "after-F1"});
    ASSERT_TRUE(write_compiled_script(path_, in));
    std::ifstream f(path_);
    std::string first;
    std::getline(f, first);
    EXPECT_EQ(first, "QSHELKEYS 1");

    std::vector<script_entry> out;
    std::string error;
    ASSERT_TRUE(read_compiled_script(path_, out, error)) << error;
    EXPECT_TRUE(same(in, out));
}

TEST_F(CompiledScript, RejectsWhatItDidNotWrite) {
    const struct {
        const char* text;
        const char* error_end;
    } cases[] = {
        {"", ":0: not a compiled key script"},
        {"QSHELKEYS 2\nK 000D\n", ":1: not a compiled key script"},
        {"QSHELKEYS 1\nK 0D0D0\n", ":2: bad key value"},
        {"QSHELKEYS 1\nK 000D\nX 1\n", ":3: bad entry"},
        {"QSHELKEYS 1\nS ../up\n", ":2: bad entry"},
    };
    for (const auto& c : cases) {
        write_raw(c.text);
        std::vector<script_entry> out;
        std::string error;
        EXPECT_FALSE(read_compiled_script(path_, out, error)) << c.text;
        EXPECT_EQ(error, path_ + c.error_end) << c.text;
        // In the case with X 1 a valid key comes before the bad line, and it must not be left in
        // the list either.
        EXPECT_TRUE(out.empty());
    }
    std::vector<script_entry> out;
    std::string error;
    EXPECT_FALSE(read_compiled_script((dir_ / "missing").string(), out, error));
}

} // namespace
} // namespace plat
