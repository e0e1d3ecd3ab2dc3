// A fresh text editor for tests: private screen, a launcher block whose colour table tells
// every colour index apart, the form's layouts, and readers that turn screen rows into
// strings of characters and of colour indexes.
#pragma once
#include "common/fake_keys.h"
#include "common/keys.h"
#include "common/screen_text.h"
#include "common/shared_session.h"
#include "common/shell_interface.h"
#include "form/form_tables.h"
#include "form/lookups.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "platform/video.h"
#include "text/edit_text.h"
#include "text/text_buffer.h"
#include "text/text_flow.h"
#include "text/text_runs.h"
#include "text/text_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

inline constexpr uint8_t colour_base = 0x20; // colour index i shows as attribute 0x20 + i

struct TextFixture : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);

    void SetUp() override {
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        for (int i = 0; i < 16; ++i)
            block[block_settings + ls::colour_table + i] = static_cast<uint8_t>(colour_base + i);
        block[block_settings + ls::insert_mode] = 1;
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
    }
    uint8_t& setting(int offset) { return block[block_settings + offset]; }

    // The layout a field is edited through: its own, or layout 0 filled from the field.
    static layout_def layout_of(const char* id) {
        int screen = 0;
        const field_def* f = find_field(id, &screen);
        EXPECT_NE(f, nullptr) << id;
        if (!f) return {};
        if (f->link) return screen_table()[screen].layouts[f->link];
        const uint16_t w = static_cast<uint16_t>(f->width);
        return layout_def{w, f->vrow, f->vcol, w, w, 0, 0, 0, 0};
    }
    static void open_field(const char* id, const char* text) {
        text_field_show(layout_of(id), text);
    }
    static int bells() { return static_cast<int>(plat::session().bells); }
    static std::string line() { return text_editor().line; }

    static uint8_t ch(int row, int col) { return screen_text::ch(row, col); }
    static uint8_t attr(int row, int col) { return screen_text::attr(row, col); }
    // Characters of a row from `col`, `n` cells.
    static std::string cells(int row, int col, int n) { return screen_text::cells(row, col, n); }
    // Colour index of each cell as a hex digit; '.' for a cell no colour index drew.
    static std::string colours(int row, int col, int n) {
        std::string s;
        for (int c = col; c < col + n; ++c) {
            int a = attr(row, c) - colour_base;
            s += a >= 0 && a < 16 ? "0123456789ABCDEF"[a] : '.';
        }
        return s;
    }
    // What the field shows, run after run: every text character (colour 7, 5 or 9) in
    // screen order.
    static std::string shown_text() {
        std::string s;
        for (int r = first_run(); r != no_run; r = next_run(r)) {
            for (int c = run_col(r); c < 80; ++c) {
                int a = attr(run_row(r), c) - colour_base;
                if (a == 7 || a == 5 || a == 9) s += static_cast<char>(ch(run_row(r), c));
            }
        }
        return s;
    }
    static std::vector<uint16_t> keys_of(const std::string& text) {
        return std::vector<uint16_t>(text.begin(), text.end());
    }
};

// For fatal stops: the screen is a session file, so that what a dead child wrote on the
// message line can be read back, and every key read is Enter.
struct TextFatalFixture : TextFixture {
    enter_keys enter;
    std::string session_path;

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast"); // a plain fork shares the mapping
        TextFixture::SetUp();
        session_path = test_session::path_for("text_fatal");
        ASSERT_TRUE(plat::create_session_file(session_path.c_str()));
        plat::set_key_source(&enter);
    }
    void TearDown() override {
        plat::set_key_source(nullptr);
        std::remove(session_path.c_str());
    }
    static std::string message_line() { return screen_text::row(23); }
};
