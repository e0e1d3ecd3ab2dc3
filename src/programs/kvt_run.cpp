// The data-entry program's start-up: break handler, video segment, handshake, the run's
// buffers and the choice made by the command line.
#include "programs/kvt_run.h"

#include "addendum/line_pool.h"
#include "common/shell_interface.h"
#include "platform/video.h"

#include <cstdio>

kvt_run& the_run() {
    static kvt_run r;
    return r;
}

namespace {

void release_run_buffers() {
    auto& r = the_run();
    r.line_buffer.reset();
    r.report_path.reset();
}

} // namespace

int kvt_main(int argc, char** argv) {
    auto& r = the_run();
    r.argc = argc;
    r.argv = argv;
    install_break_handler();
    r.editing = false;
    r.video_segment = plat::bios_video_mode() == 7 ? 0xB000 : 0xB800;
    check_launcher_block(program_identifier);

    r.line_buffer = std::make_unique<char[]>(line_buffer_size);
    r.report_path = std::make_unique<char[]>(report_path_size);
    add_exit_release(release_run_buffers);
    r.columns = plat::bios_columns();

    if (!create_pool()) exit_with_message(exit_memory, "\a\r\nMemory allocation error.\r\n");
    add_exit_release(release_pool);

    r.autosave_countdown = launcher_settings()[ls::autosave_interval];
    r.remembered_page = -1;
    r.remembered_screen = 0;
    r.remembered_field = -1;
    r.remembered_sub = -1;
    r.resume = false;
    r.menu_first = false;
    r.save_on_exit = true;

    if (argc < 2) exit_with_message(exit_normal, "Loading Previous Program...");

    // Reports are not opened yet: hand the user back to the file selector.
    write_next_command(launcher_settings()[ls::selector_choice] ? "prelude.exe" : "fs.exe");
    exit_with_message(exit_refused, "KVT cannot open reports yet.");
}
