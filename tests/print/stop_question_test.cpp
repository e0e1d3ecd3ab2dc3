// The stop question: its answers, the prompt and what it leaves on row 24, and typeahead.
#include "print/stop_question.h"

#include "print_fixture.h"

#include <deque>
#include <functional>

namespace {

// Keys typed before the question are waiting; later ones arrive only when read.
struct typeahead_keys : plat::key_source {
    // Only the keys in ahead are reported as waiting. Code that empties the keyboard before asking
    // therefore stops short of those in later.
    std::deque<uint16_t> ahead, later;
    // Runs while the question is waiting for its key, the one moment when a test can look at the
    // prompt on the screen.
    std::function<void()> before_read;
    bool waiting() override { return !ahead.empty(); }
    uint16_t read() override {
        if (before_read) before_read();
        auto& from = ahead.empty() ? later : ahead;
        // A question that reads more keys than the test supplied stops the test program here
        // instead of taking a key from an empty queue.
        if (from.empty()) std::abort();
        uint16_t k = from.front();
        from.pop_front();
        return k;
    }
    bool wait(int) override { return !ahead.empty(); }
};

struct StopQuestion : PrintTest {
    typeahead_keys keys;
    void SetUp() override {
        PrintTest::SetUp();
        plat::set_key_source(&keys);
    }
    void TearDown() override {
        // The platform holds a bare pointer to keys, a member of this fixture, so it must be
        // dropped before the fixture goes away.
        plat::set_key_source(nullptr);
        PrintTest::TearDown();
    }
};

// A key is its scan code in the high byte and its character in the low one: 0x1559 is Y, 0x3D00 is
// F3, which has no character. In the last case Esc, x and F2 each ring once and the question goes
// on until n.
TEST_F(StopQuestion, Answers) {
    struct Case {
        std::deque<uint16_t> keys;
        int answer;
        uint32_t bells;
    } cases[] = {
        {{0x1C0D}, 1, 0},
        {{0x1559}, 1, 0},
        {{0x1579}, 1, 0},
        {{0x3D00}, 1, 0},
        {{0x314E}, 0, 0},
        {{0x316E}, 0, 0},
        {{0x011B, 0x2D78, 0x3C00, 0x316E}, 0, 3},
    };
    for (const auto& c : cases) {
        keys.later = c.keys;
        // The bell count runs on through the cases, so only the difference belongs to this one.
        uint32_t before = bells();
        EXPECT_EQ(c.answer, ask_stop()) << "first key " << std::hex << c.keys.front();
        EXPECT_EQ(c.bells, bells() - before);
    }
}

TEST_F(StopQuestion, PromptOnRow24ThenTheRowIsClearedAndTheCursorPutBack) {
    // The prompt fills columns 0 to 29, with the cursor on its underscore. From column 30 the old
    // text still shows while the question stands, hence the "r than" below.
    put_text(24, 0, "status line text that is longer than the prompt", 1);
    set_cursor(7, 12);
    keys.later = {0x316E};
    keys.before_read = [] {
        EXPECT_EQ("Do you want to stop. Y/N <Y> _r than", text(24, 0, 36));
        EXPECT_EQ(colour_attribute(5), attr(24, 0));
        int r, c;
        plat::bios_get_cursor(r, c);
        EXPECT_EQ(24, r);
        EXPECT_EQ(29, c);
    };
    EXPECT_EQ(0, ask_stop());
    EXPECT_EQ("", row(24));
    EXPECT_EQ(colour_attribute(11), attr(24, 79));
    int r, c;
    plat::bios_get_cursor(r, c);
    EXPECT_EQ(7, r);
    EXPECT_EQ(12, c);
}

TEST_F(StopQuestion, TypeaheadIsDiscardedButPushedKeysAnswer) {
    keys.ahead = {0x1579, 0x1C0D};
    keys.later = {0x316E};
    EXPECT_EQ(0, ask_stop()) << "the typed-ahead Y and Enter do not answer";

    keys.ahead = {0x316E};
    push_key(key_f3); // a replayed run answers its own question
    EXPECT_EQ(1, ask_stop());
    // The waiting n was thrown away even though a pushed key gave the answer.
    EXPECT_TRUE(keys.ahead.empty());
}

} // namespace
