// Fixture for the main menu, the pick list and the sketch programs: a temporary drive tree
// (C current, D mapped), a session file and a launcher block file that a child ended by
// exit_with_message leaves readable, distinct colours, the form's values allocated, fresh
// menu hooks that count their calls, and a scripted key source.
#pragma once
#include "common/fake_keys.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/release_version.h"
#include "common/screen.h"
#include "common/screen_text.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "form/report_file.h"
#include "menu/menu_fixture_form.h"
#include "menu/menu_hooks.h"
#include "platform/dos_fixture.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "platform/video.h"

#include <cstring>
#include <string>
#include <sys/mman.h>

// What the hooks were asked and what they answer; the hooks are plain functions.
struct hook_log {
    int exit_warning = 0, scan = 0, review = 0, save = 0, sections = 0;
    int exit_answer = 0, scan_answer = 0, review_answer = 0;
    int save_answer = 0; // 1: the user gave up saving
};
inline hook_log& hooks_seen() {
    static hook_log h;
    return h;
}

class menu_test : public dos_tree {
  protected:
    uint8_t* block = nullptr;
    fake_keys keys;

    void SetUp() override {
        dos_tree::SetUp();
        ASSERT_TRUE(plat::create_session_file((root / "session").c_str()));
        plat::session().current_drive = 2;
        std::strcpy(plat::session().cwd[2], "\\");
        std::strcpy(plat::session().cwd[3], "\\");
        block = plat::create_launcher_block((root / "block").c_str());
        ASSERT_NE(nullptr, block);
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        std::memcpy(settings() + ls::form_code, "KVT", 4);
        // Colour index i shows as attribute 0x30 + i, so a cell tells its index.
        for (int i = 0; i < 16; ++i)
            settings()[ls::colour_table + i] = static_cast<uint8_t>(0x30 + i);
        plat::set_launcher_block_for_test(block);
        check_launcher_block(program_identifier);
        menu_form_setup();
        hooks_seen() = hook_log{};
        auto& h = menu_hooks();
        h.exit_warning = []() -> uint16_t {
            ++hooks_seen().exit_warning;
            return static_cast<uint16_t>(hooks_seen().exit_answer);
        };
        h.scan_question = [] {
            ++hooks_seen().scan;
            return hooks_seen().scan_answer;
        };
        h.review_question = [] {
            ++hooks_seen().review;
            return hooks_seen().review_answer;
        };
        h.save_files = [] {
            ++hooks_seen().save;
            put_text(24, 0, "Saving...", 9);
            return hooks_seen().save_answer;
        };
        h.sections_menu = [] { ++hooks_seen().sections; };
        set_report_name("SMITH.KVT");
    }
    void TearDown() override {
        menu_form_teardown();
        plat::set_launcher_block_for_test(nullptr); // before the block goes
        munmap(block, plat::launcher_block_size);
        dos_tree::TearDown();
    }

    uint8_t* settings() { return block + block_settings; }
    void set_location(location_id k, const char* drive, const char* dir) {
        char* e = reinterpret_cast<char*>(settings() + ls::location + ls::location_size * k);
        std::memset(e, 0, ls::location_size);
        std::memcpy(e, drive, strnlen(drive, 2));
        std::memcpy(e + ls::location_dir, dir, strnlen(dir, 63));
    }
    void set_program(int k, const char* drive, const char* dir, const char* name) {
        char* e =
            reinterpret_cast<char*>(settings() + ls::program_entry + ls::program_entry_size * k);
        std::memset(e, 0, ls::program_entry_size);
        std::memcpy(e, drive, strnlen(drive, 2));
        std::memcpy(e + ls::program_dir, dir, strnlen(dir, 63));
        std::memcpy(e + ls::program_name, name, strnlen(name, 33));
    }
    std::string next_command() const { return reinterpret_cast<const char*>(block); }
    std::string return_command() const {
        return reinterpret_cast<const char*>(block + block_return_command);
    }

    static uint8_t ch(int row, int col) { return screen_text::ch(row, col); }
    // The colour index of a cell, from the test colour table.
    static int colour(int row, int col) {
        return plat::video_memory()[(row * 80 + col) * 2 + 1] - 0x30;
    }
    static std::string text(int row, int col, int n) { return screen_text::cells(row, col, n); }
    // A whole row without its trailing blanks.
    static std::string row(int r) { return screen_text::row(r); }
    static std::string screen_copy() {
        return std::string(reinterpret_cast<char*>(plat::video_memory()), plat::video_bytes);
    }
};
