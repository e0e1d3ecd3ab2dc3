// Key reading: the pushback stack, BIOS keystrokes, the one-key prompt and the pause.
#include "common/keys.h"

#include "fake_keys.h"
#include "platform/session.h"

#include <vector>

namespace {

struct Keys : ::testing::Test {
    fake_keys bios;
    static uint32_t bells() { return plat::session().bells; }
};

TEST_F(Keys, PushedTextIsReadInOrderBeforeTheKeyboard) {
    bios.keys = {0x1E61};
    EXPECT_EQ(1, push_text("AB"));
    EXPECT_EQ(65, peek_key());
    EXPECT_EQ(65, get_key());
    EXPECT_EQ(66, get_key());
    EXPECT_EQ(0, peek_key());
    EXPECT_EQ('a', get_key()); // then the BIOS
}

TEST_F(Keys, BiosKeystrokesBecomeKeyValues) {
    bios.keys = {0x1E61, 0x3D00, 0x011B, 0x0000, 0x48E0};
    EXPECT_EQ(0x61, get_key());   // the character alone
    EXPECT_EQ(key_f3, get_key()); // the scan code times 256
    EXPECT_EQ(key_esc, get_key());
    EXPECT_EQ(key_ctrl_break, get_key());
    EXPECT_EQ(0xE0, get_key()); // a nonzero character wins over the scan code
}

TEST_F(Keys, KeyWaitingAsksOnlyTheBios) {
    push_key('x');
    EXPECT_FALSE(key_waiting());
    bios.keys = {'y'};
    EXPECT_TRUE(key_waiting());
}

TEST_F(Keys, FullStackRefusesAndKeepsItsKeys) {
    for (int i = 0; i < pushback_size; ++i) ASSERT_EQ(0, push_key(static_cast<uint16_t>(i + 1)));
    EXPECT_EQ(1, push_key(999));
    EXPECT_EQ(pushback_size, peek_key());
    EXPECT_EQ(pushback_size - 1, pushback().top);
    for (int i = pushback_size; i >= 1; --i) ASSERT_EQ(i, get_key());
    EXPECT_EQ(0, peek_key());
}

TEST_F(Keys, PushKeysReadsBackInArrayOrderAndStopsWhenFull) {
    const uint16_t seq[] = {key_alt_p, key_enter, 'Y', 0};
    EXPECT_EQ(2, push_keys(seq));
    EXPECT_EQ(key_alt_p, get_key());
    EXPECT_EQ(key_enter, get_key());
    EXPECT_EQ('Y', get_key());

    // Two free places: the last two keys go in, the first is lost.
    for (int i = 0; i < pushback_size - 2; ++i) push_key('.');
    EXPECT_EQ(pushback_size - 1, push_keys(seq));
    EXPECT_EQ(key_enter, get_key());
    EXPECT_EQ('Y', get_key());
}

TEST_F(Keys, PushTextStopsWhenFullAndClearEmpties) {
    for (int i = 0; i < pushback_size - 1; ++i) push_key('.');
    EXPECT_EQ(pushback_size - 1, push_text("XYZ"));
    EXPECT_EQ('Z', get_key());
    EXPECT_EQ(0, clear_keys());
    EXPECT_EQ(-1, push_text(""));
    EXPECT_EQ(0, peek_key());
}

TEST_F(Keys, PromptKeyAcceptsOnlyTheSet) {
    struct {
        const char* set;
        bool capitals;
        std::vector<uint16_t> keys;
        int answer;
        uint32_t bells;
    } cases[] = {
        {"AR\r", true, {'a'}, 65, 0},
        {"AR\r", true, {key_esc, 'r'}, 'R', 1},
        {"AR\r", true, {0x0000, key_enter}, 13, 1}, // key 0 is refused
        {"AR\r", false, {'a', 'x', 'A'}, 'A', 2},
        {"\xBD", false, {key_f2, key_f3}, 0xBD, 1}, // F3 by its scan code plus 80h
        {"\x80", false, {0xE1}, 0x80, 0},           // a character key above 80h
        {"\x80", true, {key_f1, 0x80}, 0x80, 1},    // 80h itself; F1 is BBh
        {"\x1B"
         "123456789",
         true,
         {'0', '7'},
         '7',
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        plat::reset_private_session();
        bios.keys.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(c.answer, prompt_key(c.set, c.capitals));
        EXPECT_EQ(c.bells, bells());
        EXPECT_TRUE(bios.keys.empty());
    }
}

TEST_F(Keys, PromptKeyTakesPushedKeysFirst) {
    push_key('r');
    bios.keys = {'a'};
    EXPECT_EQ('R', prompt_key("AR\r", true));
    EXPECT_EQ(1u, bios.keys.size());
}

TEST_F(Keys, WaitWithZeroSecondsDiscardsWaitingKeys) {
    struct {
        std::vector<uint16_t> typed;
        std::vector<uint16_t> pushed;
        size_t pushed_left;
    } cases[] = {
        {{'a', 'b'}, {}, 0},
        {{'a'}, {'x', 'y'}, 0}, // pushed keys come out first while the BIOS has keys
        {{}, {'x'}, 1},         // no keystroke waiting: the pushback stack is left alone
    };
    for (const auto& c : cases) {
        clear_keys();
        bios.keys.assign(c.typed.begin(), c.typed.end());
        for (auto k : c.pushed) push_key(k);
        bios.waits = 0;
        wait_seconds_or_key(0);
        EXPECT_TRUE(bios.keys.empty());
        EXPECT_EQ(static_cast<int>(c.pushed_left), pushback().top + 1);
        EXPECT_EQ(0, bios.waits);
    }
}

TEST_F(Keys, WaitSleepsInTheKeyboardAndEndsOnAKey) {
    bios.typed_during_wait = {'q'};
    wait_seconds_or_key(3600);
    EXPECT_EQ(1, bios.waits);
    EXPECT_TRUE(bios.keys.empty()); // the key that ended the pause is discarded

    bios.waits = 0;
    wait_seconds_or_key(0.02); // nothing typed: the keyboard sleeps out the time
    EXPECT_GE(bios.waits, 1);
    EXPECT_LE(bios.waits, 3);
}

} // namespace
