// Tests of the headless key source through the BIOS calls: keys as BIOS words, snapshots held
// back until the program next waits, the position kept across processes in the session, and
// the stalled end when the script runs out.
#include "platform/headless_keys.h"

#include "platform/keyboard.h"
#include "platform/session.h"
#include "platform/video.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace plat {
namespace {

// Uses EXPECT because a function that returns a value cannot contain ASSERT. After a failure the
// test goes on with whatever entries were parsed.
std::vector<script_entry> parse(const std::string& text) {
    std::vector<script_entry> out;
    std::string error;
    EXPECT_TRUE(parse_key_script(text, out, error)) << error;
    return out;
}

class HeadlessKeys : public ::testing::Test {
  protected:
    // The key sources are local to the test bodies and are gone by now, so the pointer to the last
    // one must not stay installed.
    void TearDown() override { set_key_source(nullptr); }
    // A snapshot is three files with one base name, and it counts as taken only when all three are
    // there.
    bool snap_exists(const std::string& name) {
        return std::filesystem::exists(dir_ / (name + ".txt")) &&
               std::filesystem::exists(dir_ / (name + ".attr")) &&
               std::filesystem::exists(dir_ / (name + ".cur"));
    }
    // The first character of the text file is the top left cell, the one the tests set through
    // video_memory()[0].
    char first_cell(const std::string& name) {
        std::ifstream f(dir_ / (name + ".txt"));
        return static_cast<char>(f.get());
    }
    // Must stay declared before dir_, which is initialized from its path.
    temp_folder folder_{"kvt_headless_"};
    std::filesystem::path dir_ = folder_.path;
};

// A word has the scan code in the high byte and the character in the low one: "a" is 0x1E61. Break
// reads as 0x0000, and #1E00 gives the word directly.
TEST_F(HeadlessKeys, KeysReadAsBiosWords) {
    headless_key_source src(parse("\"a\" F1 Enter Break #1E00"), dir_.string());
    set_key_source(&src);
    EXPECT_TRUE(bios_key_waiting());
    EXPECT_EQ(bios_read_key(), 0x1E61);
    EXPECT_EQ(bios_read_key(), 0x3B00);
    EXPECT_EQ(bios_read_key(), 0x1C0D);
    EXPECT_EQ(bios_read_key(), 0x0000);
    EXPECT_EQ(bios_read_key(), 0x1E00);
    EXPECT_EQ(session().script_pos, 5u);
}

TEST_F(HeadlessKeys, SnapshotWaitsForTheNextRead) {
    headless_key_source src(parse("\"a\" @snap one \"b\""), dir_.string());
    set_key_source(&src);
    EXPECT_EQ(bios_read_key(), 0x1E61);
    EXPECT_FALSE(bios_key_waiting()) << "a pending snapshot hides the next key";
    // Asked a second time to show that asking, however often, does not take the snapshot.
    EXPECT_FALSE(bios_key_waiting());
    EXPECT_FALSE(snap_exists("one")) << "not taken before the program waits";
    video_memory()[0] = 'X'; // drawn in answer to "a"
    // This read first takes the snapshot, with the X already on the screen, and then hands out
    // "b".
    EXPECT_EQ(bios_read_key(), 0x3062);
    ASSERT_TRUE(snap_exists("one"));
    EXPECT_EQ(first_cell("one"), 'X');
}

TEST_F(HeadlessKeys, TimedWaitTakesSnapshotsAndAnswersAtOnce) {
    headless_key_source src(parse("@snap w1 @snap w2 \"c\""), dir_.string());
    set_key_source(&src);
    EXPECT_FALSE(bios_key_waiting());
    // The wait takes both snapshots in a row, finds "c" behind them and returns without using it
    // up.
    EXPECT_TRUE(bios_wait_key(3600 * 1000)); // would time the test out if it slept
    EXPECT_TRUE(snap_exists("w1"));
    EXPECT_TRUE(snap_exists("w2"));
    EXPECT_TRUE(bios_key_waiting());
    EXPECT_EQ(bios_read_key(), 0x2E63);
    EXPECT_FALSE(bios_wait_key(5)) << "used up: no key, and no stall for a timed wait";
    EXPECT_FALSE(bios_key_waiting());
}

// At file scope so that lambdas without captures can change it.
int idle_runs = 0;

TEST_F(HeadlessKeys, FirstIdleWorkRunsOnceAtTheFirstWaitForAKey) {
    headless_key_source src(parse("\"ab\""), dir_.string());
    set_key_source(&src);
    idle_runs = 0;
    when_first_idle([] { ++idle_runs; });
    EXPECT_TRUE(bios_key_waiting());
    EXPECT_EQ(idle_runs, 0) << "asking is not waiting";
    EXPECT_EQ(bios_read_key(), 0x1E61);
    EXPECT_EQ(idle_runs, 1);
    EXPECT_TRUE(bios_wait_key(0));
    EXPECT_EQ(bios_read_key(), 0x3062);
    EXPECT_EQ(idle_runs, 1) << "once";
    // Work can be registered again after the first has run. Adding 10 tells the two apart: 1 + 10
    // is 11, while a repeat of the first would give 2.
    when_first_idle([] { idle_runs += 10; });
    EXPECT_FALSE(bios_wait_key(0));
    EXPECT_EQ(idle_runs, 11) << "a timed wait is a wait too";
}

// Two sources, each with a freshly loaded script, stand for two programs run one after the other.
// Only the position in the session links them.
TEST_F(HeadlessKeys, PositionContinuesInTheNextProcess) {
    const std::string path = (dir_ / "keys").string();
    ASSERT_TRUE(write_compiled_script(path, parse("\"ab\" @snap mid \"c\"")));
    auto load = [&] {
        std::vector<script_entry> e;
        std::string error;
        EXPECT_TRUE(read_compiled_script(path, e, error)) << error;
        return e;
    };
    {
        headless_key_source first(load(), dir_.string());
        EXPECT_EQ(first.read(), 0x1E61);
        EXPECT_EQ(first.read(), 0x3062);
    }
    headless_key_source second(load(), dir_.string());
    EXPECT_FALSE(second.waiting()) << "the snapshot is still pending for the next program";
    // The second source takes the snapshot that the first left pending, then returns "c".
    EXPECT_EQ(second.read(), 0x2E63);
    EXPECT_TRUE(snap_exists("mid"));
    // "ab" counts as two entries, the snapshot as one and "c" as one.
    EXPECT_EQ(session().script_pos, 4u);
}

TEST_F(HeadlessKeys, ExhaustedScriptStallsWithCode99) {
    // A session file, so that the stalled mark made by the child process is seen here.
    ASSERT_TRUE(create_session_file((dir_ / "session").c_str()));
    headless_key_source src(parse("\"a\""), dir_.string());
    set_key_source(&src);
    EXPECT_EQ(bios_read_key(), 0x1E61);
    video_memory()[0] = 'S';
    // The read runs in a child process, which takes the "stalled" snapshot and exits. The S was
    // set beforehand, so the child's screen holds it too.
    EXPECT_EXIT(bios_read_key(), ::testing::ExitedWithCode(stalled_exit_code), "");
    EXPECT_TRUE(snap_exists("stalled"));
    EXPECT_EQ(first_cell("stalled"), 'S');
    EXPECT_EQ(session().stalled, 1);
}

} // namespace
} // namespace plat
