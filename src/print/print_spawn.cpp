// The S command's command line, spawned programs and their exit codes, and the current
// drive and directory kept across them.
#include "print/print_spawn.h"

#include "platform/dos_files.h"
#include "platform/process.h"
#include "print/messages.h"
#include "print/print_state.h"
#include "print/printer_output.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int cwd_size = 128; // "X:\" and the DOS directory of up to 64 characters
constexpr int not_started = 0xFF00;

// The current drive and directory as "X:\DIR"; empty when DOS would not tell them.
struct saved_directory {
    char path[cwd_size] = {};
};

saved_directory take_directory() {
    saved_directory d;
    int drive = plat::dos_get_drive();
    char dir[cwd_size] = {};
    if (drive < 0 || drive > 25 || plat::dos_get_cwd(0, dir) != plat::dos_ok) {
        warning("docommand() getcwd()");
        return d;
    }
    std::snprintf(d.path, sizeof d.path, "%c:\\%s", 'A' + drive, dir);
    return d;
}

void restore_directory(const saved_directory& d) {
    if (d.path[0] == '\0') return;
    plat::dos_set_drive(d.path[0] - 'A');
    if (plat::dos_chdir(d.path) != plat::dos_ok) warning("docommand() chdir()");
}

// The output is closed while another program runs (a file's bytes reach it first) and
// opened again afterwards, without the printer's start sequence. Answers whether it was open.
bool lend_output() {
    bool open = output_channel().out_open != 0;
    prtclose();
    return open;
}

void take_output_back(bool was_open) {
    if (was_open) prtopen();
}

// The system's text for a DOS error, without trailing white space.
std::string system_text(int dos_error) {
    std::string t = std::strerror(plat::errno_from_dos_error(dos_error));
    while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\t')) t.pop_back();
    return t;
}

// What DOS function 4Dh and a failed EXEC make of a spawn: the termination type and exit
// code, or FFh and the DOS error.
int spawn_result(int err, int exit_code) {
    return err ? not_started | (err & 0xFF) : exit_code & 0xFFFF;
}

void spawn_failed(int code, const char* program) {
    st.stop_f = 1;
    switch (code & 0xFF) {
    case plat::err_file_not_found: warning("spawn() File not found: %s", program); break;
    case plat::err_insufficient_memory: warning("spawn() Insufficient memory: %s", program); break;
    default: warning("spawn() error 0x%X: %s", code & 0xFF, program); break;
    }
}

} // namespace

size_t build_command_tail(const char* args, unsigned char (&tail)[command_tail_size]) {
    size_t n = std::strlen(args);
    if (n > command_tail_size - 4) n = command_tail_size - 4;
    tail[0] = static_cast<unsigned char>(n + 1);
    tail[1] = ' ';
    std::memcpy(tail + 2, args, n);
    tail[n + 2] = '\r';
    return n + 3;
}

void run_command_line(const char* line) {
    saved_directory dir = take_directory();
    bool was_open = lend_output();
    int code = 0;
    if (int err = plat::dos_command_interpreter(line, code)) {
        char text[command_tail_size];
        std::snprintf(text, sizeof text, "system(): %s", system_text(err).c_str());
        warning("%s [b %d c %d]", text, st.cur_block, st.cur_com);
    }
    take_output_back(was_open);
    restore_directory(dir);
}

void spawn_program(const char* text, bool stop_on_failure) {
    while (*text == ' ') ++text;
    size_t n = std::strcspn(text, " ");
    char program[command_tail_size];
    std::snprintf(program, sizeof program, "%.*s", static_cast<int>(n), text);
    unsigned char tail[command_tail_size];
    size_t used = build_command_tail(text + n, tail);

    saved_directory dir = take_directory();
    bool was_open = lend_output();
    int code = 0;
    {
        // The words of the tail, between its count byte and its carriage return; gone before
        // the output opens again, whose failure ends the program.
        std::vector<std::string> args =
            plat::split_command_line(std::string(reinterpret_cast<char*>(tail) + 1, used - 2));
        int exit_code = 0;
        int err = plat::dos_load_exec(program, args, exit_code);
        code = spawn_result(err, exit_code);
    }
    if (st.pak_trace) warning("PAK TRACE spawn() = 0x%04X up=exit low=spawn", code);
    if ((code & 0xFF00) == not_started) {
        spawn_failed(code, program);
    } else if (stop_on_failure && code > 0xFF) {
        st.stop_f = 1;
        warning("spawn() CTRL-C or hard error 0x%X: %s", code, program);
    } else if (stop_on_failure && code != 0) {
        st.stop_f = 1;
    }
    take_output_back(was_open);
    restore_directory(dir);
}
