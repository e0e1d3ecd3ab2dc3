// The draw menu and the commands that hand the report to the draw program or APEX II: the
// sketch file names, the APEX directory and exchange file, and the error boxes shown when a
// program is missing.
#include "menu/draw_menu.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/text.h"
#include "common/windows.h"
#include "form/report_file.h"
#include "menu/apex_exchange.h"
#include "menu/main_menu.h"
#include "menu/pick_list.h"
#include "platform/dos_files.h"
#include "platform/process.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int command_size = 256; // room to tell a command that is too long

struct error_box {
    int left, top, right, bottom;
};
constexpr error_box draw_error_box{22, 10, 58, 14};
constexpr error_box apex_error_box{20, 10, 59, 15};
constexpr char too_long[] = "Error...Command line too long";

// A box with `text` at row 12 and `detail` (when given) at row 13; a beep, a key, and the
// screen as it was.
void show_error(const error_box& b, const char* text, const char* detail) {
    window_rect saved{static_cast<uint8_t>(b.top), static_cast<uint8_t>(b.left),
                      static_cast<uint8_t>(b.bottom + 1), static_cast<uint8_t>(b.right + 1)};
    save_window(saved);
    draw_box(b.left, b.top, b.right, b.bottom, "", colour_message);
    put_text(12, b.left + 2, text, colour_message);
    if (detail) put_text_n(13, b.left + 2, detail, colour_message, b.right - b.left - 3);
    beep();
    get_key();
    restore_window(saved);
}

void copy_path(char (&out)[path_buffer_size], const char* path) {
    copy_far_text(out, sizeof out, path ? path : "");
}

bool file_exists(const char* path) {
    uint8_t attr = 0;
    return path[0] && plat::dos_get_attr(path, attr) == plat::dos_ok &&
           (attr & plat::attr_directory) == 0;
}

// Formats into `out` and answers whether the command fits the shell's command area.
template <typename... Args> bool compose(char (&out)[command_size], const char* fmt, Args... a) {
    int n = std::snprintf(out, sizeof out, fmt, a...);
    return n >= 0 && n <= command_max;
}

// The return command: KVT itself (program entry 1) on the same report, with the mode word.
bool return_command(char (&out)[command_size], const char* mode) {
    program_entry_text kvt = program_entry(1);
    return compose(out, "%s%s%s %s %s", kvt.drive, kvt.dir, kvt.name, report().name, mode);
}

// The current drive and directory as getcwd writes them: "C:\KVT\DATA".
void current_directory(char (&out)[path_buffer_size]) {
    char dir[64] = {};
    if (plat::dos_get_cwd(0, dir) != plat::dos_ok) dir[0] = 0;
    std::snprintf(out, sizeof out, "%c:\\%s", 'A' + plat::dos_get_drive(), dir);
}

// Makes `dir` ("\APEX\", "D:\SKETCH\") the current drive and directory.
void change_directory(const char* dir) {
    char path[path_buffer_size];
    copy_far_text(path, sizeof path, dir);
    size_t n = std::strlen(path);
    bool drive = n >= 2 && path[1] == ':' && is_letter(static_cast<uint8_t>(path[0]));
    if (drive) plat::dos_set_drive(to_upper(static_cast<uint8_t>(path[0])) - 'A');
    size_t root = drive ? 3 : 1; // "D:\" and "\" keep their backslash
    if (n > root && path[n - 1] == '\\') path[n - 1] = 0;
    plat::dos_chdir(path);
}

} // namespace

void apex_directory(const char* apex3, char* out, size_t cap) {
    const char* start = nullptr;
    for (const char* p = apex3; p && *p && !start; ++p)
        if (to_upper(static_cast<uint8_t>(p[0])) == 'D' &&
            to_upper(static_cast<uint8_t>(p[1])) == 'I' &&
            to_upper(static_cast<uint8_t>(p[2])) == 'R' && p[3] == ':')
            start = p + 4;
    if (!start) {
        copy_far_text(out, cap, apex_default_dir);
        return;
    }
    size_t n = 0;
    while (start[n] && start[n] != ';' && n + 2 < cap) {
        out[n] = static_cast<char>(to_upper(static_cast<uint8_t>(start[n])));
        ++n;
    }
    if (n == 0 || out[n - 1] != '\\') out[n++] = '\\';
    out[n] = 0;
}

void draw_menu() {
    static const char* const items[] = {"11. Vorel Draw", "22. Apex II", nullptr};
    switch (pick_list(31, 9, 48, 15, "DRAW MENU", items, 0)) {
    case 0: run_draw(); break;
    case 1: run_apex(); break;
    default: break;
    }
}

void run_draw() {
    if (save_from_menu() != 0) return; // the user gave up saving: the work stays here

    char sketch[path_buffer_size], program[path_buffer_size], defaults[path_buffer_size];
    copy_path(sketch, companion_path(companion::sketch, report().name));
    program_entry_text entry = program_entry(0);
    copy_path(program, build_path(entry.drive, entry.dir, draw_program));
    if (!file_exists(program)) {
        show_error(draw_error_box, "Error...Cannot find Draw program", nullptr);
        return;
    }

    // The DEFAULTS report's sketch file, in DEFPATH or else in PIMPATH.
    char name[path_buffer_size];
    companion_name(companion::sketch, "DEFAULTS", name, sizeof name);
    copy_path(defaults, build_location_path(DEFPATH, name));
    if (!file_exists(defaults)) copy_path(defaults, build_location_path(PIMPATH, name));

    char next[command_size], back[command_size];
    if (!compose(next, "%s %s %s%s", program, sketch, defaults, draw_caller_id) ||
        !return_command(back, "DRAW")) {
        show_error(draw_error_box, too_long, nullptr);
        return;
    }
    write_commands(next, back);
    exit_with_message(exit_normal, "Loading Draw Program...");
}

void run_apex() {
    if (save_from_menu() != 0) return;

    char dir[path_buffer_size], program[path_buffer_size + 8];
    apex_directory(plat::dos_getenv("APEX3"), dir, sizeof dir);
    std::snprintf(program, sizeof program, "%s%s", dir, apex_program);
    if (!file_exists(program)) {
        show_error(apex_error_box, "Error...Cannot find APEX II program", program);
        return;
    }

    char stem[path_buffer_size], code[5], cwd[path_buffer_size];
    copy_far_text(stem, sizeof stem, report().name);
    cut_at_dot(stem);
    form_code(code);
    code[2] = 0; // its first two letters
    current_directory(cwd);

    char next[command_size], back[command_size];
    if (!compose(next, "%s %s._%s -x %s NUL %s", program, stem, code, cwd, stem) ||
        !return_command(back, "APEX")) {
        show_error(apex_error_box, too_long, nullptr);
        return;
    }
    char exchange[command_size];
    std::snprintf(exchange, sizeof exchange, "%s%s.API", dir, stem);
    write_exchange_file(exchange);
    change_directory(dir);
    write_commands(next, back);
    exit_with_message(exit_normal, "Loading APEX II Program...");
}
