// A fresh form editor for tests: private session and screen, a launcher block whose colour
// table maps colour index i to attribute 0x40 + i (so cells tell their colour index), the
// form with texts and empty values, a fresh editor state, and cell accessors.
#pragma once
#include "common/keys.h"
#include "common/numbers.h"
#include "common/screen.h"
#include "common/screen_text.h"
#include "common/shell_interface.h"
#include "editor/editor_state.h"
#include "editor/screen_prep.h"
#include "form/form_tables.h"
#include "form/lookups.h"
#include "form/values.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "platform/video.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

struct EditorTest : ::testing::Test {
    static constexpr uint8_t colour_base = 0x40;
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);

    void SetUp() override {
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        uint8_t* settings = block.data() + block_settings;
        for (int i = 0; i < 16; ++i)
            settings[ls::colour_table + i] = static_cast<uint8_t>(colour_base + i);
        settings[ls::zero_texts] = '0'; // zero shown as a number
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
        alloc_values();
        attach_form_texts();
    }

    // Makes screen `s` (index into the screen table) the current one and draws it.
    static void show(int s) {
        editor_state& e = editor();
        e.page_letter = screen_table()[s].letter;
        e.screen_number = screen_number(s) - 1;
        draw_screen(s);
    }
    // Sets the value of the field named `id`.
    static void set(const char* id, const char* text) {
        field_def* f = find_field(id);
        ASSERT_NE(nullptr, f) << id;
        ASSERT_LE(std::strlen(text), static_cast<size_t>(f->width)) << id;
        std::strcpy(f->value, text);
    }
    static std::string value(const char* id) {
        field_def* f = find_field(id);
        return f && f->value ? f->value : "<none>";
    }

    static uint8_t ch(int row, int col) { return screen_text::ch(row, col); }
    // The colour index a cell was written with.
    static int colour(int row, int col) {
        return plat::video_memory()[(row * 80 + col) * 2 + 1] - colour_base;
    }
    static std::string text(int row, int col, int n) { return screen_text::cells(row, col, n); }
    // Whether cells (row, col) to (row, col + n - 1) all hold colour index `c`.
    static bool coloured(int row, int col, int n, int c) {
        for (int i = 0; i < n; ++i)
            if (colour(row, col + i) != c) return false;
        return true;
    }
    // A whole row, the single-line box characters shown as '+', '-' and '|'.
    static std::string row_text(int row) {
        std::string s;
        for (int c = 0; c < 80; ++c) {
            uint8_t v = ch(row, c);
            switch (v) {
            case 218:
            case 191:
            case 192:
            case 217:
            case 195:
            case 180:
            case 194:
            case 193: s += '+'; break;
            case 196: s += '-'; break;
            case 179: s += '|'; break;
            default: s += static_cast<char>(v);
            }
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    static std::vector<uint8_t> video_copy() {
        return std::vector<uint8_t>(plat::video_memory(), plat::video_memory() + plat::video_bytes);
    }
};
