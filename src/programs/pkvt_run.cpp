// The print program's start-up (handshake, kept return command, set-up screen) and the
// hand-back on every exit: the identifier byte and the kept return command become the
// shell's next command, so the user returns to the program that started printing.
#include "programs/pkvt_run.h"

#include "common/paths.h"
#include "common/screen.h"
#include "form/custom_form.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/video.h"

pkvt_run& the_print_run() {
    static pkvt_run r;
    return r;
}

namespace {

void hand_back_to_caller() {
    set_program_identifier(program_identifier);
    write_next_command(the_print_run().return_command);
}

} // namespace

int pkvt_main(int argc, char** argv) {
    auto& r = the_print_run();
    check_launcher_block(program_identifier);
    read_return_command(r.return_command, sizeof r.return_command);
    // Registered first, so it runs after the buffers are released, as the first step of
    // every exit through exit_with_message.
    add_exit_release(hand_back_to_caller);
    install_break_handler();

    clear_screen(11);
    put_text(22, 56, "Version:  ", 11);
    put_text(22, 66, print_version, 11);
    put_text(10, 27, " SETTING UP PRINT DATA... ", 11);

    if (argc < 2) exit_with_message(exit_normal, "Loading Previous Program...");
    r.report_name = argv[1];
    alloc_values();
    add_exit_release(free_values);
    load_custom_form();
    set_report_name(r.report_name);
    if (const char* path = companion_path(companion::report, r.report_name)) read_report(path);
    exit_with_message(exit_refused, "Printing is not available yet.");
}
