// A fresh screen for tests of the text screen layer: private session, empty window and
// pushback stacks, no launcher block (fallback colours), and cell accessors.
#pragma once
#include "common/keys.h"
#include "common/screen.h"
#include "common/screen_text.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "platform/video.h"

#include <gtest/gtest.h>

#include <string>

// Every module starts fresh (tests/common/module_reset.h): a private session, empty window
// and pushback stacks, no launcher block.
struct ScreenTest : ::testing::Test {
    static uint8_t ch(int row, int col) { return screen_text::ch(row, col); }
    static uint8_t attr(int row, int col) { return screen_text::attr(row, col); }
    static std::string text(int row, int col, int n) { return screen_text::cells(row, col, n); }
    // Fills every cell with a pattern that no drawing produces.
    static void fill_pattern() {
        uint8_t* v = plat::video_memory();
        for (int i = 0; i < plat::video_bytes; i += 2) {
            v[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
            v[i + 1] = static_cast<uint8_t>(i / 2 % 127 + 1);
        }
    }
};
