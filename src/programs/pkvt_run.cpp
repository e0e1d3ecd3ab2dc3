// The print program's start-up (handshake, kept return command, set-up screen), the printing
// of one report with its print data file, the queue file of reports, and the hand-back on
// every exit: the identifier byte and the kept return command become the shell's next
// command, so the user returns to the program that started printing.
#include "programs/pkvt_run.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "form/custom_form.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/dos_files.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/p_init.h"
#include "print/print.h"
#include "print/print_data.h"
#include "print/print_menu_loop.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/queue_file.h"
#include "print/stateline.h"
#include "programs/pkvt_wiring.h"

#include <cstdio>
#include <cstring>

namespace {

// The command line, for the reports of a queue file.
struct command_line {
    int argc = 0;
    char** argv = nullptr;
    bool stateline_taken = false; // a queued report has printed with the given stateline
};

command_line& arguments() {
    static command_line c;
    return c;
}

// Chaining to another program has written both command areas itself.
void hand_back_to_caller() {
    if (print_session().chained) return;
    set_program_identifier(program_identifier);
    write_next_command(print_session().return_command);
}

// The path of report `name`: in DEFPATH for the DEFAULTS report, else in DATPATH.
bool report_path(const char* name, char (&out)[session_name_size]) {
    const char* p = build_location_path(report_location(name), name);
    if (p == nullptr) return false;
    std::snprintf(out, sizeof out, "%s", p);
    return true;
}

// The print data file beside the report: its name with the report extension's last letter
// replaced by "S".
bool print_data_path(const char* name, char (&out)[session_name_size]) {
    char code[5];
    form_code(code);
    size_t n = std::strlen(code);
    if (n > 0) code[n - 1] = 'S';
    char file[session_name_size];
    int len = std::snprintf(file, sizeof file, "%.*s.%s", static_cast<int>(std::strcspn(name, ".")),
                            name, code);
    if (len < 0 || len >= static_cast<int>(sizeof file)) return false;
    return report_path(file, out) || (out[0] = '\0', false);
}

// Loads the report; tells about an old format. False when it is not to be printed.
bool load_report(const char* name, const char* path) {
    if (read_report(path) != 0) {
        const report_header& h = report().kept;
        if (has_report_magic(h) && h.bytes[rh::version] != report_version) {
            char code[5];
            form_code(code);
            char text[160];
            std::snprintf(text, sizeof text, "First Run Maint to Convert Old %s File (%s).", code,
                          name);
            put_text(23, 0, text, colour_message);
            beep();
            get_key();
            clear_area(colour_background, 23, 0, 23, 79);
        }
        return false;
    }
    print_session_state& s = print_session();
    const report_header& h = report().kept;
    bool sound = report().checksum % 255 == h.bytes[rh::checksum];
    s.client = sound ? header_word(h, rh::client_doc) : 0;
    s.appraiser = sound ? header_word(h, rh::appr_doc) : 0;
    s.second_appraiser = sound ? header_word(h, rh::rappr_doc) : 0;
    return true;
}

// Prints one report. `stateline`: argument 2 for its menu loop (null: the command line's
// arguments as they are; "" : the default stateline for the report). False when the report
// could not be printed.
bool print_report(const char* name, int argc, char** argv, const char* stateline) {
    std::snprintf(print_session().report_name, sizeof print_session().report_name, "%s", name);
    set_report_name(name);
    char path[session_name_size];
    if (!report_path(name, path) || !load_report(name, path)) return false;
    char data_path[session_name_size];
    if (!print_data_path(name, data_path)) return false;
    if (!write_print_data_file(data_path)) {
        // The report is not printed: the programs of its package would find no data.
        warning("write_print_data() cannot write [%s]", data_path);
        return false;
    }
    p_init();

    const char* args[5] = {argv[0], name, nullptr, nullptr, nullptr};
    int n = 2;
    if (stateline == nullptr) {
        n = argc < 5 ? argc : 5;
        for (int i = 2; i < n; ++i) args[i] = argv[i];
    } else {
        const menu_entry* c = menu_letter_entry('C');
        args[2] = *stateline        ? stateline
                  : c && c->offered ? default_stateline_c
                                    : default_stateline_a;
        n = 3;
        for (int i = 3; *stateline && i < argc && i < 5; ++i, ++n) args[i] = argv[i];
    }
    print_menu_loop(n, args, print_session().queue_name[0] != '\0');
    plat::dos_delete(data_path);
    return true;
}

// A report of the queue: the first one printed takes the command line's stateline.
void print_queued(const char* name, bool) {
    command_line& c = arguments();
    const char* stateline = !c.stateline_taken && c.argc >= 3 ? c.argv[2] : "";
    if (print_report(name, c.argc, c.argv, stateline) && *stateline) c.stateline_taken = true;
}

} // namespace

int pkvt_main(int argc, char** argv) {
    arguments() = {argc, argv};
    print_session_state& s = print_session();
    check_launcher_block(program_identifier);
    read_return_command(s.return_command, sizeof s.return_command);
    // Registered first, so it runs after the buffers are released, as the first step of
    // every exit through exit_with_message.
    add_exit_release(hand_back_to_caller);
    install_break_handler();
    wire_print_program();

    clear_screen(colour_background);
    put_text(22, 56, "Version:  ", colour_background);
    put_text(22, 66, print_version, colour_background);
    put_text(10, 27, " SETTING UP PRINT DATA... ", colour_background);

    if (argc < 2) exit_with_message(exit_normal, "Loading Previous Program...");
    alloc_values();
    add_exit_release(free_values);
    load_custom_form();
    s.queue_name[0] = '\0';
    char path[session_name_size];
    if (report_path(argv[1], path)) {
        size_t n = std::strlen(path);
        if (n > 0 && (path[n - 1] == 'Q' || path[n - 1] == 'q')) {
            std::snprintf(s.queue_name, sizeof s.queue_name, "%s", argv[1]);
            process_queue_file(path, print_queued);
        } else {
            print_report(argv[1], argc, argv, nullptr);
        }
    }
    exit_with_message(exit_normal, "Loading Previous Program...");
}
