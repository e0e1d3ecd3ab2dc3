// The document printing program run as a child process: its path from program entry 2, its
// command tail the file's name, and the error box when it cannot be started.
#include "documents/doc_print.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "platform/process.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char print_program[] = "prt_docs.com";
constexpr int print_entry = 2; // the print program's entry: its directory holds prt_docs.com
constexpr window_rect full_screen{0, 0, 24, 79};

// A text field of program entry `print_entry`.
std::string entry_text(int offset, int size) {
    const uint8_t* s = launcher_settings();
    if (!s) return {};
    const char* field = reinterpret_cast<const char*>(
        s + ls::program_entry + ls::program_entry_size * print_entry + offset);
    return std::string(field, strnlen(field, static_cast<size_t>(size)));
}

// The name without its drive and directory.
const char* bare_name(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    return name;
}

void cannot_spawn() {
    draw_box(21, 8, 57, 13, "", colour_message);
    put_text(10, 23, "Error...Cannot Spawn PRT_DOCS.COM", colour_message);
    put_text(11, 27, "Press any key to continue", colour_message);
    get_key();
}

} // namespace

void run_document_printer(const char* name) {
    std::string drive = entry_text(0, ls::program_dir);
    std::string dir = entry_text(ls::program_dir, ls::program_name - ls::program_dir);
    const char* built = build_path(drive.c_str(), dir.c_str(), print_program);
    std::string program = built ? built : "";
    save_window(full_screen);
    int code = 0;
    if (program.empty() || plat::dos_exec(program, {name}, code) != 0) cannot_spawn();
    restore_window(full_screen);
}

void print_documents(const char* path) {
    run_document_printer(bare_name(path));
}
