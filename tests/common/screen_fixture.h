// A fresh screen for tests of the text screen layer: private session, empty window and
// pushback stacks, no launcher block (fallback colours), and cell accessors.
#pragma once
#include "common/keys.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "platform/video.h"

#include <gtest/gtest.h>

#include <string>

struct ScreenTest : ::testing::Test {
    void SetUp() override {
        plat::set_launcher_block_for_test(nullptr);
        reset_shell_interface();
        plat::reset_private_session();
        reset_screen();
        reset_window_stack();
        reset_pushback();
    }
    void TearDown() override {
        reset_screen();
        reset_window_stack();
        reset_pushback();
    }
    static uint8_t ch(int row, int col) { return plat::video_memory()[(row * 80 + col) * 2]; }
    static uint8_t attr(int row, int col) { return plat::video_memory()[(row * 80 + col) * 2 + 1]; }
    static std::string text(int row, int col, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(ch(row, col + i));
        return s;
    }
    // Fills every cell with a pattern that no drawing produces.
    static void fill_pattern() {
        uint8_t* v = plat::video_memory();
        for (int i = 0; i < plat::video_bytes; i += 2) {
            v[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
            v[i + 1] = static_cast<uint8_t>(i / 2 % 127 + 1);
        }
    }
};
