// Tests whose forked children end the process: a session file per test, shared with the
// child, so that what the child drew can be read back after it died.
#pragma once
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

// Row `r` of the session's screen without its trailing blanks (and NULs).
inline std::string row(int r) {
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(plat::session().video[(r * 80 + c) * 2]);
    while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
    return s;
}

inline void clear_row(int r) {
    for (int c = 0; c < 80; ++c) plat::session().video[(r * 80 + c) * 2] = ' ';
}

} // namespace test_session
