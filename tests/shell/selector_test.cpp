// The file selector's model: where it looks, what it lists, the keys that move, open, name
// and quit, and the command that opens a report.
#include "common/shell_interface.h"
#include "shell/selector.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct SelectorSettings : ::testing::Test {
    std::vector<uint8_t> settings = std::vector<uint8_t>(ls::settings_size, 0);
    void put(int off, const char* text) {
        std::memcpy(settings.data() + off, text, std::strlen(text) + 1);
    }
    void SetUp() override { put(ls::form_code, "KVT"); }
};

TEST_F(SelectorSettings, PatternComesFromTheDataLocation) {
    put(68, "C:");
    put(71, "\\KVT\\DATA\\");
    EXPECT_EQ("C:\\KVT\\DATA\\*.KVT", shell::report_pattern(settings.data()));
    // "0:" fields stand for MASPATH's.
    put(1, "D:");
    put(4, "\\M\\");
    put(68, "0:");
    put(71, "0:");
    EXPECT_EQ("D:\\M\\*.KVT", shell::report_pattern(settings.data()));
    // Empty fields: the current drive and directory.
    put(68, "");
    put(71, "");
    EXPECT_EQ("*.KVT", shell::report_pattern(settings.data()));
}

TEST_F(SelectorSettings, OpenCommandNamesTheDataEntryProgram) {
    put(924, "C:");
    put(927, "\\KVT\\");
    put(991, "KVT.EXE");
    EXPECT_EQ("C:\\KVT\\KVT.EXE SMITH.KVT", shell::open_command(settings.data(), "SMITH.KVT"));
}

TEST(Selector, ListsFoundReportsByName) {
    std::vector<std::string> found = {"WEST.KVT", "ADAMS.KVT", "MILLER.KVT"};
    size_t i = 0;
    std::string asked;
    shell::report_finder f;
    f.first = [&](const std::string& pattern, shell::report_entry& e) {
        asked = pattern;
        i = 0;
        if (i == found.size()) return 2;
        e.name = found[i++];
        return 0;
    };
    f.next = [&](shell::report_entry& e) {
        if (i == found.size()) return 18;
        e.name = found[i++];
        return 0;
    };
    auto list = shell::list_reports("C:\\DATA\\*.KVT", f);
    EXPECT_EQ("C:\\DATA\\*.KVT", asked);
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("ADAMS.KVT", list[0].name);
    EXPECT_EQ("MILLER.KVT", list[1].name);
    EXPECT_EQ("WEST.KVT", list[2].name);

    found.clear();
    EXPECT_TRUE(shell::list_reports("C:\\DATA\\*.KVT", f).empty());
}

TEST(Selector, KeyValuesFromBiosWords) {
    EXPECT_EQ(13, shell::key_value(0x1C0D));
    EXPECT_EQ(13, shell::key_value(13));
    EXPECT_EQ(0x4800, shell::key_value(0x4800));
    EXPECT_EQ(0x4800, shell::key_value(0x48E0)); // grey cursor keys
    EXPECT_EQ('n', shell::key_value(0x316E));
}

struct SelectorKeys : ::testing::Test {
    shell::selector_model m;
    std::string chosen;
    void SetUp() override {
        m.form = "KVT";
        m.rows = 5;
        for (int i = 0; i < 20; ++i) m.reports.push_back({"R" + std::to_string(10 + i) + ".KVT"});
    }
    shell::selector_step key(uint16_t k) { return shell::selector_key(m, k, chosen); }
    void type(const std::string& text) {
        for (char c : text) key(static_cast<uint8_t>(c));
    }
};

TEST_F(SelectorKeys, MovingKeepsTheChoiceInView) {
    struct move {
        uint16_t key;
        int selected, top;
    };
    const move moves[] = {
        {0x4800, 0, 0},   // Up at the top stays
        {0x5000, 1, 0},   // Down
        {0x5100, 6, 2},   // PgDn: five rows further, scrolled into view
        {0x4F00, 19, 15}, // End
        {0x5000, 19, 15}, // Down at the end stays
        {0x4900, 14, 14}, // PgUp
        {0x4700, 0, 0},   // Home
    };
    for (const auto& mv : moves) {
        EXPECT_EQ(shell::selector_step::stay, key(mv.key));
        EXPECT_EQ(mv.selected, m.selected) << std::hex << mv.key;
        EXPECT_EQ(mv.top, m.top) << std::hex << mv.key;
    }
    key(0x5000);
    key(0x5000);
    EXPECT_EQ(shell::selector_step::open, key(13));
    EXPECT_EQ("R12.KVT", chosen);
}

TEST_F(SelectorKeys, NewNameGetsTheFormCode) {
    EXPECT_EQ(shell::selector_step::stay, key('N'));
    EXPECT_TRUE(m.naming);
    EXPECT_EQ(shell::selector_step::refused, key(13)); // nothing typed yet
    type("smith_12");
    EXPECT_EQ("SMITH_12", m.typed);
    EXPECT_EQ(shell::selector_step::refused, key('X')); // eight characters at most
    EXPECT_EQ(shell::selector_step::refused, key('.')); // no extension of its own
    EXPECT_EQ(shell::selector_step::stay, key(8));
    EXPECT_EQ("SMITH_1", m.typed);
    EXPECT_EQ(shell::selector_step::stay, key('q')); // a letter here, not Quit
    EXPECT_EQ(shell::selector_step::open, key(13));
    EXPECT_EQ("SMITH_1Q.KVT", chosen);
    EXPECT_FALSE(m.naming);
}

// A new name that names a listed report asks before opening it: Y or Enter opens that
// report, N or Esc goes back to the name to change it.
TEST_F(SelectorKeys, ANewNameOfAnExistingReportAsksWhetherToOpenIt) {
    m.reports[3].name = "Smith.kvt"; // as the host spells it
    for (uint16_t yes : {uint16_t('y'), uint16_t(13)}) {
        key('N');
        type("smith");
        EXPECT_EQ(shell::selector_step::stay, key(13));
        EXPECT_EQ("Smith.kvt", m.existing);
        EXPECT_EQ("Smith.kvt exists already. Open it <Y/N>? Y", shell::existing_question(m));
        EXPECT_EQ(shell::selector_step::refused, key('x'));
        EXPECT_EQ("Smith.kvt", m.existing) << "still asking";
        chosen.clear();
        EXPECT_EQ(shell::selector_step::open, key(yes));
        EXPECT_EQ("Smith.kvt", chosen);
        EXPECT_FALSE(m.naming);
        EXPECT_TRUE(m.existing.empty());
    }
    for (uint16_t no : {uint16_t('N'), uint16_t(27)}) {
        key('n');
        type("SMITH");
        ASSERT_EQ(shell::selector_step::stay, key(13));
        EXPECT_EQ(shell::selector_step::stay, key(no));
        EXPECT_TRUE(m.existing.empty());
        EXPECT_TRUE(m.naming) << "back to the name";
        EXPECT_EQ("SMITH", m.typed);
        key(8);
        type("Y");
        chosen.clear();
        EXPECT_EQ(shell::selector_step::open, key(13));
        EXPECT_EQ("SMITY.KVT", chosen) << "a name no report has opens at once";
    }
}

TEST_F(SelectorKeys, EscLeavesNamingThenQuits) {
    key('n');
    type("AB");
    EXPECT_EQ(shell::selector_step::stay, key(27));
    EXPECT_FALSE(m.naming);
    EXPECT_EQ(shell::selector_step::quit, key(27));
    EXPECT_EQ(shell::selector_step::quit, key('q'));
    EXPECT_EQ(shell::selector_step::quit, key('Q'));
    EXPECT_EQ(shell::selector_step::refused, key('x'));
}

TEST_F(SelectorKeys, EnterOnAnEmptyListIsRefused) {
    m.reports.clear();
    EXPECT_EQ(shell::selector_step::stay, key(0x5000));
    EXPECT_EQ(0, m.selected);
    EXPECT_EQ(shell::selector_step::refused, key(13));
    EXPECT_FALSE(m.message.empty());
    key('N');
    EXPECT_TRUE(m.message.empty()); // the message lasts until the next key
}

} // namespace
