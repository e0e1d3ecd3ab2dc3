// Test fixture for the report and addendum files: drive C in a temporary folder with
// DATPATH C:\DATA\, DEFPATH C:\DEF\ and ADDPATH C:\ADD\, a launcher block with form code
// "KVT", the value buffers allocated, the report named "R.KVT", plenty of free space, and
// helpers that type report bytes from their layout, and scripted keys for the questions of a
// save. Death tests get a shared session file, so that the screen a dying child drew can be
// read back.
#pragma once
#include "common/fake_keys.h"
#include "common/keys.h"
#include "common/paths_fixture.h"
#include "common/shared_session.h"
#include "form/form_tables.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/keyboard.h"
#include "platform/session.h"
#include "platform/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

class report_tree : public paths_tree {
  protected:
    const std::string report_path = "C:\\DATA\\R.KVT";
    const std::string report_host = "c/DATA/R.KVT";

    void SetUp() override {
        paths_tree::SetUp();
        set_location(DATPATH, "C:", "\\DATA\\");
        set_location(DEFPATH, "C:", "\\DEF\\");
        set_location(ADDPATH, "C:", "\\ADD\\");
        folder("c/DATA");
        folder("c/DEF");
        folder("c/ADD");
        alloc_values();
        set_report_name("R.KVT");
        report().free_space = plenty;
    }

    static int32_t plenty(char) { return 0x7FFFFFFF; }

    static void empty_all_values() {
        for (int i = 0; i < value_count; ++i) value_field(i)->value[0] = 0;
    }
    static void set_value(const char* id, const std::string& text) {
        field_def* f = find_field(id);
        ASSERT_NE(nullptr, f) << id;
        ASSERT_LE(text.size(), static_cast<size_t>(f->width)) << id;
        std::memcpy(f->value, text.c_str(), text.size() + 1);
    }
    static std::string value(const char* id) { return find_field(id)->value; }

    // A header typed from the layout: magic, version, document numbers, position, print
    // state, kept text and word, checksum.
    struct header_fields {
        int version = 5;
        uint16_t client = 0, appr = 0, rappr = 0;
        uint8_t letter = 0, screen = 0, field = 0;
        std::string print_state;
        std::string kept_text;
        uint16_t kept_word = 0;
        uint8_t checksum = 0;
    };
    static std::string header(const header_fields& h) {
        std::string b(128, '\0');
        std::memcpy(b.data(), "KVT:", 4); // and the NUL at 4, the 0 at 5
        b[6] = static_cast<char>(h.version);
        auto word = [&](int at, uint16_t v) {
            b[at] = static_cast<char>(v & 0xFF);
            b[at + 1] = static_cast<char>(v >> 8);
        };
        word(12, h.client);
        word(14, h.appr);
        word(16, h.rappr);
        b[18] = static_cast<char>(h.letter);
        b[19] = static_cast<char>(h.screen);
        b[20] = static_cast<char>(h.field);
        b.replace(33, h.print_state.size(), h.print_state);
        b.replace(108, h.kept_text.size(), h.kept_text);
        word(125, h.kept_word);
        b[127] = static_cast<char>(h.checksum);
        return b;
    }
    // Header, the 0x1A mark and `values` (each with its NUL) followed by `empty_after` lone
    // NULs.
    static std::string report_bytes(const header_fields& h, const std::vector<std::string>& values,
                                    int empty_after) {
        std::string b = header(h) + '\x1A';
        for (const std::string& v : values) b += v + '\0';
        b.append(static_cast<size_t>(empty_after), '\0');
        return b;
    }
};

class report_death : public report_tree {
  protected:
    std::string session_path;
    enter_keys keys; // an exit after a failure waits for Enter

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        report_tree::SetUp();
        session_path = test_session::path_for("report_session");
        ASSERT_TRUE(plat::create_session_file(session_path.c_str()));
        plat::session().current_drive = 2;
        plat::set_key_source(&keys);
    }
    void TearDown() override {
        plat::set_key_source(nullptr);
        std::remove(session_path.c_str());
        report_tree::TearDown();
    }
    static std::string row(int r) { return test_session::row(r); }
    static void clear_row(int r) { test_session::clear_row(r); }
};
