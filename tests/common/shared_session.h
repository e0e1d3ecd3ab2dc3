// Tests whose forked children end the process: a session file per test, shared with the
// child, so that what the child drew can be read back after it died.
#pragma once
#include "common/screen_text.h"
#include "platform/session.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace test_session {

// A session file path unique to the running test and process.
inline std::string path_for(const std::string& prefix) {
    return ::testing::TempDir() + prefix + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid());
}

// The session's screen rows (the readers of common/screen_text.h).
using screen_text::clear_row;
using screen_text::row;

} // namespace test_session
