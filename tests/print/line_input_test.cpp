// Filtered line input: which characters each kind takes, capitals, Backspace and its echo,
// Esc, the maximum, and what reaches DOS standard output.
#include "print/line_input.h"

#include "print_fixture.h"

#include <cstring>
#include <string>

namespace {

using LineInput = PrintTest;

// Turns text into key codes with a zero scan code and adds Enter. The unsigned char keeps
// characters above 127 from being sign-extended into the scan code byte.
std::deque<uint16_t> typed(const std::string& s) {
    std::deque<uint16_t> keys;
    for (unsigned char c : s) keys.push_back(c);
    keys.push_back(0x1C0D);
    return keys;
}

TEST_F(LineInput, EachKindTakesItsCharacters) {
    // Every key below is typed once, then Enter; the result keeps the accepted ones.
    const std::string probe = "aZ9$&#%'()-@^{}~`!_\\:.*? ,+;=[]\"<>|/";
    struct Case {
        int kind;
        const char* allowed;
        std::string kept;
    } cases[] = {
        {line_allowed_set, "9:, ", "9: ,"},
        {line_allowed_set, nullptr, ""},
        {line_name, nullptr, "aZ9$&#%'()-@^{}~`!_"},
        {line_path_pattern, nullptr, "aZ9$&#%'()-@^{}~`!_\\:.*?"},
        {line_pattern, nullptr, "aZ9$&#%'()-@^{}~`!_*?"},
        {line_path, nullptr, "aZ9$&#%'()-@^{}~`!_\\:."},
        {2, nullptr, probe},
        {7, "", probe},
        {line_hidden, nullptr, probe},
    };
    for (const auto& c : cases) {
        // The two refused keys are put in front, so 0x7F is read first, then 0x3B00, then the
        // probe. The probe has 36 characters, below the maximum of 60, so only the kind decides
        // what is refused.
        bios.keys = typed(probe);
        bios.keys.push_front(0x3B00); // an extended key is never taken
        bios.keys.push_front(0x7F);   // nor a character outside 32 to 126
        char buf[64] = {};
        uint32_t before = bells();
        captured_output().clear();
        int n = read_line_filtered(buf, 60, false, c.kind, 0, c.allowed);
        // The text keeps the order of typing, not that of the allowed set: "9:, " gives "9: ,". A
        // null set accepts nothing.
        EXPECT_EQ(c.kept, buf) << "kind " << c.kind;
        EXPECT_EQ(static_cast<int>(c.kept.size()), n);
        // Each refused key rings once. A kind that keeps 4 of the 36 characters rings 32 times for
        // the probe and twice for the added keys, 34 in all.
        EXPECT_EQ(probe.size() - c.kept.size() + 2, bells() - before) << "kind " << c.kind;
        EXPECT_EQ(c.kind == line_hidden ? "" : c.kept, stdout_text()) << "kind " << c.kind;
    }
}

TEST_F(LineInput, CapitalsBackspaceAndMaximum) {
    struct Case {
        std::deque<uint16_t> keys;
        int maximum;
        // Style 0 wipes the erased character with a blank, style 1 puts an underscore in its
        // place; both step back over it afterwards.
        int backspace_style;
        const char* result;
        const char* echo;
        uint32_t bells;
    } cases[] = {
        {typed("ab\bc"), 10, 0, "AC", "AB\b \bC", 0},
        {typed("ab\bc"), 10, 1, "AC", "AB\b_\bC", 0},
        {typed("\bx"), 10, 0, "X", "X", 1},             // nothing to take back
        {typed("abcd"), 3, 0, "ABC", "ABC", 1},         // beyond the maximum
        {typed("abc\bd"), 3, 0, "ABD", "ABC\b \bD", 0}, // room again after Backspace
        {typed(""), 5, 0, "", "", 0},
    };
    for (const auto& c : cases) {
        bios.keys = c.keys;
        char buf[16] = {};
        uint32_t before = bells();
        captured_output().clear();
        // The answer is the length of the final text, so Enter and erased characters don't count.
        // Capitals are made before the echo, which is why the expected echo is in capitals too.
        EXPECT_EQ(static_cast<int>(std::strlen(c.result)),
                  read_line_filtered(buf, c.maximum, true, line_name, c.backspace_style, nullptr));
        EXPECT_STREQ(c.result, buf);
        EXPECT_EQ(c.echo, stdout_text());
        EXPECT_EQ(c.bells, bells() - before);
    }
}

TEST_F(LineInput, HiddenKindRefusesBackspaceAndEchoesNothing) {
    // Backspace is refused with one bell and removes nothing, so the "e" before it stays and six
    // characters are answered.
    bios.keys = typed("se\bcret");
    char buf[16] = {};
    uint32_t before = bells();
    EXPECT_EQ(6, read_line_filtered(buf, 10, false, line_hidden, 0, nullptr));
    EXPECT_STREQ("secret", buf);
    EXPECT_EQ("", stdout_text());
    EXPECT_EQ(1u, bells() - before);
}

TEST_F(LineInput, EscLeavesALoneEscAndAnswersOne) {
    bios.keys = {'a', 'b', 'c', 0x011B, 'z'};
    // The old text shows that the buffer is really rewritten: Esc drops the typed "abc" and leaves
    // a single Esc character with its terminator.
    char buf[16] = "unchanged";
    EXPECT_EQ(1, read_line_filtered(buf, 10, false, line_name, 0, nullptr));
    EXPECT_STREQ("\x1b", buf);
    EXPECT_EQ(1u, bios.keys.size()) << "nothing is read after Esc";
}

} // namespace
