// What the fuzz targets of the data-entry program's readers share: a private screen and
// session, a temporary folder mapped as drive C with the DATA, DEF, ADD and DOC folders, a
// launcher block pointing there with the form code KVT, value buffers and the line pool, a
// report named R.KVT with room to save, and a keyboard that types the keys it is given and
// then Enter. A broken property of a round trip ends the input with abort(), which the
// fuzzer reports.
#pragma once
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
    std::filesystem::path root;
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    given_keys keys;
};

inline world& the_world() {
    static world w;
    return w;
}

inline void set_location(location_id k, const char* dir) {
    char* e = reinterpret_cast<char*>(the_world().block.data() + block_settings + ls::location +
                                      ls::location_size * k);
    std::memset(e, 0, ls::location_size);
    std::memcpy(e, "C:", 2);
    std::memcpy(e + ls::location_dir, dir, std::strlen(dir));
}

// Writes a file under drive C (path relative to its folder).
inline void write_file(const std::string& rel, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen((the_world().root / rel).string().c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline void remove_world() {
    std::error_code ec;
    std::filesystem::remove_all(the_world().root, ec);
}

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

// The one-time set-up of the world, in a new folder of TMPDIR (else /tmp).
inline void set_up() {
    world& w = the_world();
    if (!w.root.empty()) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvt_fuzz_XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    w.root = tmpl;
    std::atexit(remove_world);
    for (const char* d : {"DATA", "DEF", "ADD", "DOC"})
        std::filesystem::create_directories(w.root / d);
    plat::reset_private_session();
    plat::set_key_source(&w.keys);
    plat::map_drive('C', w.root.string(), false);
    plat::session().current_drive = 2;
    w.block[block_marker] = shell_marker_value;
    w.block[block_identifier] = program_identifier;
    std::memcpy(w.block.data() + block_settings + ls::form_code, "KVT", 4);
    set_location(MASPATH, "\\");
    set_location(DATPATH, "\\DATA\\");
    set_location(DEFPATH, "\\DEF\\");
    set_location(ADDPATH, "\\ADD\\");
    set_location(DOCPATH, "\\DOC\\");
    plat::set_launcher_block_for_test(w.block.data());
    check_launcher_block(program_identifier);
    alloc_values();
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

// Ends the input as a finding when `ok` is false (a round trip that did not hold).
inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace entry
