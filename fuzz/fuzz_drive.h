// The fuzzing drive every fuzz target with a world starts from: a private screen and session,
// a new folder of TMPDIR (else /tmp) mapped as drive C with the folders a target asks for, a
// launcher block pointing each location there, the form code KVT, the value buffers and a
// keyboard of the target's own. The folder goes when the process ends.
#pragma once
#include "common/shell_interface.h"
#include "form/values.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace fuzz_drive {

// A location of the launcher block and the folder of drive C it names ("" for the root).
struct folder {
    location_id location;
    const char* name;
};

struct drive {
    std::filesystem::path root;
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
};

inline drive& the_drive() {
    static drive d;
    return d;
}

inline bool is_set_up() {
    return !the_drive().root.empty();
}

// Location `k` as "C:" and `dir` (a DOS directory with its backslashes).
inline void set_location(location_id k, const char* dir) {
    char* e = reinterpret_cast<char*>(the_drive().block.data() + block_settings + ls::location +
                                      ls::location_size * k);
    std::memset(e, 0, ls::location_size);
    std::memcpy(e, "C:", 2);
    std::memcpy(e + ls::location_dir, dir, strnlen(dir, ls::location_size - ls::location_dir - 1));
}

// Writes a file under drive C (path relative to its folder).
inline void write_file(const std::string& rel, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen((the_drive().root / rel).string().c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline void remove_drive() {
    std::error_code ec;
    std::filesystem::remove_all(the_drive().root, ec);
}

// Ends the input as a finding when `ok` is false (a property that did not hold).
inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// The one-time set-up: drive C with `folders`, each given as its location, `keys` as the
// keyboard, a valid launcher block and the value buffers. Nothing when already set up.
inline void set_up_drive(std::initializer_list<folder> folders, plat::key_source* keys) {
    drive& d = the_drive();
    if (is_set_up()) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvt_fuzz_XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    d.root = tmpl;
    std::atexit(remove_drive);
    plat::reset_private_session();
    plat::set_key_source(keys);
    plat::map_drive('C', d.root.string(), false);
    plat::session().current_drive = 2;
    d.block[block_marker] = shell_marker_value;
    d.block[block_identifier] = program_identifier;
    std::memcpy(d.block.data() + block_settings + ls::form_code, "KVT", 4);
    for (const folder& f : folders) {
        std::string dir = "\\";
        if (f.name[0]) {
            std::filesystem::create_directories(d.root / f.name);
            dir += std::string(f.name) + "\\";
        }
        set_location(f.location, dir.c_str());
    }
    plat::set_launcher_block_for_test(d.block.data());
    check_launcher_block(program_identifier);
    alloc_values();
}

} // namespace fuzz_drive
