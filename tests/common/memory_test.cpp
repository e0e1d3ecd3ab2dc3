// Memory: the work buffer's stack order and its limit, allocate with injected failure, and
// the report save hook that runs before either failure ends the program with code 8.
#include "common/common_hooks.h"
#include "common/memory.h"

#include "common/shell_interface.h"
#include "platform/keyboard.h"
#include "platform/session.h"

#include "common/fake_keys.h"
#include "common/shared_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct Memory : ::testing::Test {};

TEST_F(Memory, GetBufHandsOutBlocksInStackOrder) {
    std::memset(work_buffer(), 'x', work_buffer_size);
    char* a = get_buf(100);
    char* b = get_buf(200);
    char* c = get_buf(50);
    ASSERT_EQ(work_buffer(), a);
    ASSERT_EQ(a + 100, b);
    ASSERT_EQ(b + 200, c);
    EXPECT_EQ(0, a[0]);
    EXPECT_EQ(0, c[0]);
    EXPECT_EQ('x', a[1]) << "only the first byte is cleared";

    release_buf(b); // releases c too
    char* d = get_buf(10);
    EXPECT_EQ(b, d);
    release_buf(c); // at or above the top now: nothing changes
    EXPECT_EQ(b + 10, get_buf(1));
    char elsewhere[4];
    release_buf(elsewhere);
    release_buf(work_buffer() + work_buffer_size);
    release_buf(work_buffer() - 1);
    EXPECT_EQ(b + 11, get_buf(1));
    release_buf(a);
    EXPECT_EQ(work_buffer(), get_buf(1));
    get_buf(500);
    reset_buf();
    EXPECT_EQ(work_buffer(), get_buf(0));
}

TEST_F(Memory, BufferFillsExactly) {
    get_buf(4000);
    char* last = get_buf(96);
    EXPECT_EQ(work_buffer() + 4000, last);
    EXPECT_EQ(work_buffer() + work_buffer_size, get_buf(0)) << "an empty block still fits";
}

TEST_F(Memory, AllocateAndFreeAndClear) {
    char* p = static_cast<char*>(allocate(1000));
    ASSERT_NE(nullptr, p);
    std::memset(p, 1, 1000);
    free_and_clear(&p);
    EXPECT_EQ(nullptr, p);
    free_and_clear(&p); // a null pointer is left alone
    EXPECT_EQ(nullptr, p);
}

// What the dying child did, read back from the shared session's screen: the exit message on
// row 23 (its line breaks go to standard output and leave their cells), and on row 0 one letter per
// save ("H" heap, "W" work buffer), written only while row 23 was still blank, that is before the
// message.
struct MemoryFailure : Memory {
    std::string session_path;
    enter_keys keys; // the exit waits for Enter after a failure

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        session_path = test_session::path_for("memory_session");
        ASSERT_TRUE(plat::create_session_file(session_path.c_str()));
        plat::set_key_source(&keys);
    }
    void TearDown() override {
        plat::set_key_source(nullptr);
        std::remove(session_path.c_str());
    }
    static std::string row(int r) { return test_session::row(r); }
    static void clear_row(int r) { test_session::clear_row(r); }
    static void record_save(memory_failure kind) {
        static int saves = 0;
        if (!row(23).empty()) return;
        plat::session().video[saves++ * 2] = kind == memory_failure::heap ? 'H' : 'W';
    }
    static void* no_memory(size_t) { return nullptr; }
    // A save that runs out of memory itself.
    static void save_that_fails(memory_failure kind) {
        record_save(kind);
        allocate(16);
    }
};

TEST_F(MemoryFailure, OneByteOverTheWorkBufferEndsTheProgram) {
    common_hooks().memory_failure_save = record_save;
    get_buf(4000);
    get_buf(96);
    EXPECT_EXIT(get_buf(1), ::testing::ExitedWithCode(8), "");
    EXPECT_EQ("\a  Buffer allocation error.  get_buf()=0, size=1", row(23));
    EXPECT_EQ("Hit RETURN when ready", row(24));
    EXPECT_EQ("", row(0)) << "no save outside editing";

    set_editing_flag(true);
    clear_row(23);
    reset_buf();
    get_buf(4000);
    EXPECT_EXIT(get_buf(97), ::testing::ExitedWithCode(8), "");
    EXPECT_EQ("\a  Buffer allocation error.  get_buf()=96, size=97", row(23));
    EXPECT_EQ("W", row(0)) << "saved once, before the message";
}

TEST_F(MemoryFailure, AllocationFailureSavesWhileEditingAndEnds) {
    common_hooks().memory_failure_save = record_save;
    set_allocator_for_test(no_memory);
    EXPECT_EXIT(allocate(123), ::testing::ExitedWithCode(8), "");
    EXPECT_EQ("\a  Memory allocation error.  malloc()=0, size=123", row(23));
    EXPECT_EQ("", row(0));

    set_editing_flag(true);
    clear_row(23);
    EXPECT_EXIT(allocate(123), ::testing::ExitedWithCode(8), "");
    EXPECT_EQ("H", row(0));
}

TEST_F(MemoryFailure, SaveThatRunsOutItselfStillEnds) {
    common_hooks().memory_failure_save = save_that_fails;
    set_allocator_for_test(no_memory);
    set_editing_flag(true);
    EXPECT_EXIT(get_buf(work_buffer_size + 1), ::testing::ExitedWithCode(8), "");
    EXPECT_EQ("W", row(0)) << "one save only";
    EXPECT_EQ("\a  Memory allocation error.  malloc()=0, size=16", row(23));
}

} // namespace
