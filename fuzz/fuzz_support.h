// What the print program's fuzz targets share: the fuzzing drive (fuzz_drive.h) with PAK,
// DATA, DEF, PIM and ADD folders, a report name, a printer-code file, a keyboard that closes
// every box with Enter, and an escape from the error box that jumps back to the target, so
// that a fatal fault ends one input and not the fuzzer.
#pragma once
#include "fuzz_drive.h"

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

using fuzz_drive::require;
using fuzz_drive::write_file;

// The printer-code file of the PAK targets: two printers, four device kinds, two feeds.
inline const char* const printer_codes =
    "V 110787\nN 1 0 0 2\nN 2 1 1 1\nN 0 0 0 0\nN 0 0 0 0\nN 0 0 0 0\n*\n"
    "T F\nT 1\nT N\nT N\nT S\n*\n"
    "T One\nT PRN\nC 27\nC 12\nC 0\nC 0\nC 13\nC 13 10\nC 12\nC \"W\"\nC \"A\"\nC 10\nC 32\n"
    "N 88 0 2 0\n*\n*\n"
    "T none\nT file\nT printer\nT page\n*\nT x\n*\nT tractor\nT sheet\n*\nT plain\nT form\n*\n";

// The one-time set-up of the world: the drive with PAK, DATA, DEF, PIM and ADD, a report
// name and the printer-code file.
inline void set_up() {
    if (fuzz_drive::is_set_up()) return;
    fuzz_drive::set_up_drive({{MASPATH, ""},
                              {DATPATH, "DATA"},
                              {DEFPATH, "DEF"},
                              {PIMPATH, "PIM"},
                              {ADDPATH, "ADD"},
                              {PAKPATH, "PAK"}},
                             &the_world().keys);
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
