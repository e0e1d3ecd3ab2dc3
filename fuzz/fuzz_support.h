// What every fuzz target shares: a private screen and session, a temporary folder mapped as
// drive C with PAK, DATA and DEF folders, a launcher block pointing there, value buffers, a
// keyboard that closes every box with Enter, and an escape from the error box that jumps
// back to the target, so that a fatal fault ends one input and not the fuzzer.
#pragma once
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "form/values.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "print/frame_state.h"
#include "print/heapdump.h"
#include "print/menu_table.h"
#include "print/pak_lines.h"
#include "print/pak_table.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/printer_config.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

// Enter for every key: boxes close, questions take their default.
struct enter_keys : plat::key_source {
    bool waiting() override { return false; }
    uint16_t read() override { return 0x1C0D; }
    bool wait(int) override { return false; }
};

struct world {
    std::filesystem::path root;
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    enter_keys keys;
    std::jmp_buf escape;
};

inline world& the_world() {
    static world w;
    return w;
}

[[noreturn]] inline void jump_back() {
    std::longjmp(the_world().escape, 1);
}

inline void set_location(location_id k, const char* dir) {
    char* e = reinterpret_cast<char*>(the_world().block.data() + block_settings + ls::location +
                                      ls::location_size * k);
    std::memcpy(e, "C:", 2);
    std::memcpy(e + ls::location_dir, dir, std::strlen(dir));
}

// The printer-code file of the PAK targets: two printers, four device kinds, two feeds.
inline const char* const printer_codes =
    "V 110787\nN 1 0 0 2\nN 2 1 1 1\nN 0 0 0 0\nN 0 0 0 0\nN 0 0 0 0\n*\n"
    "T F\nT 1\nT N\nT N\nT S\n*\n"
    "T One\nT PRN\nC 27\nC 12\nC 0\nC 0\nC 13\nC 13 10\nC 12\nC \"W\"\nC \"A\"\nC 10\nC 32\n"
    "N 88 0 2 0\n*\n*\n"
    "T none\nT file\nT printer\nT page\n*\nT x\n*\nT tractor\nT sheet\n*\nT plain\nT form\n*\n";

// Writes a file under drive C (path relative to its folder).
inline void write_file(const std::string& rel, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen((the_world().root / rel).string().c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// The world's folder goes when the process ends.
inline void remove_world() {
    std::error_code ec;
    std::filesystem::remove_all(the_world().root, ec);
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
    for (const char* d : {"PAK", "DATA", "DEF", "PIM", "ADD"})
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
    set_location(PIMPATH, "\\PIM\\");
    set_location(ADDPATH, "\\ADD\\");
    set_location(PAKPATH, "\\PAK\\");
    plat::set_launcher_block_for_test(w.block.data());
    check_launcher_block(program_identifier);
    alloc_values();
    std::snprintf(print_session().report_name, session_name_size, "SMITH.KVT");
    write_file("PAK/qorv.pcd", reinterpret_cast<const uint8_t*>(printer_codes),
               std::strlen(printer_codes));
}

// After each input: the state the next one starts from.
inline void tidy_up() {
    close_open_pak_readers();
    free_pak_table();
    free_menu_table();
    release_all_heap_blocks();
    reset_print_state();
    reset_pushback();
    reset_window_stack();
    print_frame().message_text[0] = '\0';
}

// Runs `f` with the error box's escape set; answers false when a fatal fault ended it.
template <typename F> bool guarded(F f) {
    print_frame().fatal_escape = jump_back;
    if (setjmp(the_world().escape) != 0) {
        print_frame().fatal_escape = nullptr;
        return false;
    }
    f();
    print_frame().fatal_escape = nullptr;
    return true;
}

} // namespace fuzz
