// The data-entry program's start-up: break handler, video segment, handshake, the run's
// buffers and line pool, the form definition, the report and its addendum file, and the
// start code with the resume rules.
#include "common/keys.h"
#include "common/memory.h"
#include "common/paths.h"
#include "common/shell_interface.h"
#include "common/text.h"
#include "editor/editor_state.h"
#include "form/addendum_file.h"
#include "form/custom_form.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "form/report_file.h"
#include "form/shared_run.h"
#include "form/values.h"
#include "platform/video.h"
#include "programs/kvt_run.h"
#include "programs/kvt_wiring.h"

#include <cstring>

namespace {

void release_run_buffers() {
    auto& r = the_run();
    free_and_clear(&r.report_path);
}

void release_form() {
    free_values();
}

// Text comparison without regard to letter case.
bool same_word(const char* a, const char* b) {
    // Stops at the first differing character or at the end of a; the words match only if both have
    // ended by then, so "CREATE" equals "create" but "creates" does not.
    while (*a &&
           to_upper(static_cast<unsigned char>(*a)) == to_upper(static_cast<unsigned char>(*b)))
        ++a, ++b;
    return *a == 0 && *b == 0;
}

} // namespace

// Needs the run's report name and its allocated path buffer, so start-up calls it only after
// setting both. A null path becomes an empty string.
const char* rebuild_report_path() {
    auto& r = the_run();
    const char* p = companion_path(companion::report, r.report_name);
    std::strncpy(r.report_path, p ? p : "", report_path_size - 1);
    // strncpy writes no terminator when the path fills all 79 bytes it may copy.
    r.report_path[report_path_size - 1] = 0;
    return r.report_path;
}

void kvt_start_up(int argc, char** argv) {
    auto& r = the_run();
    r.argc = argc;
    r.argv = argv;
    install_break_handler();
    set_editing_flag(false);
    // BIOS video mode 7 is the monochrome text mode, whose screen memory lies at B000h.
    r.video_segment = plat::bios_video_mode() == 7 ? 0xB000 : 0xB800;
    check_launcher_block(program_identifier);

    r.report_path = static_cast<char*>(allocate(report_path_size));
    r.report_path[0] = 0;
    add_exit_release(release_run_buffers);
    r.columns = plat::bios_columns();

    if (!create_pool()) exit_with_message(exit_memory, "\a\r\nMemory allocation error.\r\n");
    add_exit_release(release_pool);

    auto& run = shared_run();
    run.autosave_countdown = launcher_settings()[ls::autosave_interval];
    r.remembered_page = -1;
    run.remembered_screen = 0;
    run.remembered_field = -1;
    run.remembered_sub = -1;
    run.resume = false;
    r.menu_first = false;
    run.save_on_exit = true;

    // Without a report name the run ends here, before argv[1] is used.
    if (argc < 2) exit_with_message(exit_normal, "Loading Previous Program...");

    // The report and the form it is read into.
    r.report_name = argv[1];
    r.mode_word = argc > 2 ? argv[2] : "";
    attach_form_texts();
    alloc_values();
    add_exit_release(release_form);
    load_custom_form();
    set_report_name(r.report_name);
    wire_kvt();
    rebuild_report_path();
    editor().field = -1;

    int existing = open_report(r.report_path);
    // A position saved in the report replaces the defaults set above, so this must follow
    // open_report.
    if (report().saved_valid) {
        r.remembered_page = report().saved.letter;
        run.remembered_screen = report().saved.screen;
        run.remembered_field = report().saved.field;
        run.resume = true;
    }

    // The mode word "create" starts at page A even when the report exists. An existing report
    // without a saved position opens the main menu first.
    if (existing && !same_word(r.mode_word, "create")) {
        r.start = key_enter;
        if (!report().saved_valid) r.menu_first = true;
    } else {
        r.start = 'A';
    }

    load_addendum(addendum_of_report, -1, nullptr);

    // A start at a form page drops the position just read from the report.
    if (is_form_letter(r.start)) {
        r.remembered_page = -1;
        run.remembered_screen = 0;
        run.remembered_field = -1;
        run.remembered_sub = -1;
    } else if (r.start != key_f3 && r.start != key_esc && !r.menu_first) {
        // Enter only stood for "resume": with a saved letter 'C' the start code becomes 'C'. The
        // page cannot be -1 here, because an Enter start without a saved position has set
        // menu_first.
        r.start = static_cast<uint16_t>(r.remembered_page);
        run.resume = true;
    }
    reset_buf();
}
