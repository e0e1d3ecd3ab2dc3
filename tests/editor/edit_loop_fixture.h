// The field editing loop under test: the editor fixture with scripted keys, a record of what
// the screen showed at every key read (field id, status row, message row, cursor), the seams
// at their stand-ins, and the report and addendum saves counted instead of written.
#pragma once
#include "common/fake_keys.h"
#include "common/windows.h"
#include "editor/calculator.h"
#include "editor/edit_loop.h"
#include "editor/edit_pages.h"
#include "editor/editor_hooks.h"
#include "editor/questions.h"
#include "editor_fixture.h"
#include "form/report_file.h"
#include "platform/video.h"

#include <initializer_list>
#include <string>
#include <vector>

struct EditLoopTest : EditorTest {
    // What the screen showed when a key was read.
    struct seen {
        std::string id;      // row 0 up to the first blank of columns 0 to 9
        std::string status;  // row 24
        std::string message; // row 23
        std::string title;   // row 1
        int row = -1, col = -1;
        std::vector<uint8_t> video;
        std::string at(int r, int c, int n) const {
            std::string t;
            for (int i = 0; i < n; ++i) t += static_cast<char>(video[(r * 80 + c + i) * 2]);
            return t;
        }
        int colour_at(int r, int c) const { return video[(r * 80 + c) * 2 + 1] - colour_base; }
    };

    fake_keys keys;
    std::vector<seen> reads;
    // Saves of the report and its addendum file: the key reads made before each, and what
    // the save answers (1: the user gave up).
    std::vector<int> save_reads;
    int save_answer = 0;

    static EditLoopTest*& current() {
        static EditLoopTest* t = nullptr;
        return t;
    }

    void SetUp() override {
        EditorTest::SetUp();
        current() = this;
        plat::session().bells = 0;
        set_location(DATPATH, "C:", "\\DATA\\");
        set_location(DEFPATH, "C:", "\\DEF\\");
        set_report_name("SMITH.KVT");
        editor_hooks().save_files = [] {
            auto* t = current();
            t->save_reads.push_back(t->keys.reads);
            put_text(24, 1, "Saving...", 5);
            return t->save_answer;
        };
        keys.before_read = [this] {
            seen s;
            std::string r0 = text(0, 0, 10);
            s.id = r0.substr(0, r0.find(' '));
            s.status = text(24, 0, 80);
            s.message = text(23, 0, 80);
            s.title = text(1, 0, 80);
            plat::bios_get_cursor(s.row, s.col);
            s.video = video_copy();
            reads.push_back(s);
        };
    }
    void TearDown() override { current() = nullptr; }

    uint8_t* settings() { return block.data() + block_settings; }
    void set_location(location_id k, const char* drive, const char* dir) {
        char* entry = reinterpret_cast<char*>(settings() + ls::location + ls::location_size * k);
        std::memset(entry, 0, ls::location_size);
        std::memcpy(entry, drive, std::strlen(drive));
        std::memcpy(entry + ls::location_dir, dir, std::strlen(dir));
    }

    void type(std::initializer_list<int> ks) {
        for (int k : ks) keys.keys.push_back(static_cast<uint16_t>(k));
    }
    void type(const std::string& s) {
        for (char c : s) keys.keys.push_back(static_cast<uint8_t>(c));
    }
    // The field ids shown at each key read, in order.
    std::vector<std::string> ids() const {
        std::vector<std::string> v;
        for (const auto& s : reads) v.push_back(s.id);
        return v;
    }
    static uint32_t bells() { return plat::session().bells; }
    static bool question_shown(const seen& s) {
        return s.status.rfind("Are these OK <Y/N>? Y", 0) == 0 && s.row == 24 && s.col == 20;
    }
};
