// Fixtures for the print program's frame services: a fresh screen and frame state with
// standard output captured, and a variant whose screen lives in a shared session file so
// that what a child process drew before it ended can be read back.
#pragma once
#include "common/fake_keys.h"
#include "common/screen_fixture.h"
#include "print/frame_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

inline std::string& captured_output() {
    static std::string s;
    return s;
}

struct PrintTest : ScreenTest {
    fake_keys bios;
    void SetUp() override {
        ScreenTest::SetUp();
        clear_screen(11);
        captured_output().clear();
        screen().standard_output = [](const char* data, size_t n) {
            captured_output().append(data, n);
        };
    }
    static uint32_t bells() { return plat::session().bells; }
    // A row of the screen without its trailing blanks.
    static std::string row(int r) { return screen_text::row(r); }
    static std::string stdout_text() { return captured_output(); }
};

// The screen is a shared session file, so what a dead child drew can be read back; keys
// can also save the screen to a file the moment the child waits (a box is taken off the
// screen again before the program ends).
struct PrintDeathTest : PrintTest {
    std::string session_path;
    std::string dump_path;
    void SetUp() override {
        // A plain fork, so that the child draws into this process's mapping.
        GTEST_FLAG_SET(death_test_style, "fast");
        PrintTest::SetUp();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string stem = ::testing::TempDir() + "print_" + name + "_" + std::to_string(getpid());
        session_path = stem + ".session";
        dump_path = stem + ".screen";
        ASSERT_TRUE(plat::create_session_file(session_path.c_str()));
        clear_screen(11);
    }
    void TearDown() override {
        std::remove(session_path.c_str());
        std::remove(dump_path.c_str());
        std::remove((dump_path + ".out").c_str());
    }
    // Saves the screen to dump_path, and standard output so far to dump_path + ".out",
    // before every key read.
    void dump_before_read() {
        std::string path = dump_path;
        bios.before_read = [path] {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(plat::video_memory()), plat::video_bytes);
            std::ofstream(path + ".out", std::ios::binary) << captured_output();
        };
    }
    std::string dumped_stdout() const {
        std::ifstream in(dump_path + ".out", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The saved screen's row r without trailing blanks, and one cell's attribute.
    std::string dumped_row(int r) const {
        std::ifstream in(dump_path, std::ios::binary);
        std::string v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (v.size() != static_cast<size_t>(plat::video_bytes)) return "<no screen saved>";
        std::string s;
        for (int c = 0; c < 80; ++c) s += v[(r * 80 + c) * 2];
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    uint8_t dumped_attr(int r, int c) const {
        std::ifstream in(dump_path, std::ios::binary);
        in.seekg((r * 80 + c) * 2 + 1);
        return static_cast<uint8_t>(in.get());
    }
};
