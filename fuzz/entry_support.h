// What the fuzz targets of the data-entry program's readers share: the fuzzing drive
// (fuzz_drive.h) with the DATA, DEF, ADD and DOC folders, the line pool, a report named R.KVT
// with room to save, and a keyboard that types the keys it is given and then Enter. A broken
// property of a round trip ends the input with abort(), which the fuzzer reports.
#pragma once
#include "fuzz_drive.h"

#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "documents/document_file.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace entry {

// The keys given, then Enter for every read: boxes close, questions take their default.
struct given_keys : plat::key_source {
    std::deque<uint16_t> keys;
    bool waiting() override { return false; }
    uint16_t read() override {
        if (keys.empty()) return 0x1C0D;
        uint16_t k = keys.front();
        keys.pop_front();
        return k;
    }
    bool wait(int) override { return true; }
};

struct world {
    given_keys keys;
};

inline world& the_world() {
    static world w;
    return w;
}

using fuzz_drive::write_file;

inline int32_t plenty(char) {
    return 0x7FFFFFFF;
}

// The report, the values and the pool as a new input finds them.
inline void fresh_report() {
    reset_report_file();
    set_report_name("R.KVT");
    report().free_space = plenty;
    release_pool();
    if (!create_pool()) std::abort();
}

// The one-time set-up of the world: the drive with DATA, DEF, ADD and DOC, and a fresh
// report.
inline void set_up() {
    if (fuzz_drive::is_set_up()) return;
    fuzz_drive::set_up_drive(
        {{MASPATH, ""}, {DATPATH, "DATA"}, {DEFPATH, "DEF"}, {ADDPATH, "ADD"}, {DOCPATH, "DOC"}},
        &the_world().keys);
    fresh_report();
}

// After each input: the state the next one starts from.
inline void tidy_up() {
    the_world().keys.keys.clear();
    reset_pushback();
    reset_window_stack();
    reset_document_file();
    fresh_report();
}

using fuzz_drive::require;

} // namespace entry
