// The end of the data-entry program's run: the addendum file and the report saved (with the
// optional backup), the next program chosen by the ending key, its command and the return
// command written for the shell, the review file deleted, and the exit message.
#include "common/colours.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "editor/questions.h"
#include "form/report_saving.h"
#include "form/shared_run.h"
#include "platform/dos_files.h"
#include "programs/kvt_run.h"
#include "text/text_state.h"

#include <cstdio>
#include <cstring>

namespace {

// Scanner template and analysis command of this form. The family's tables hold rows for
// other forms only; these are the values this form uses.
constexpr const char* scanner_template = "KVT.QTF";
constexpr const char* analysis_program = "VETRIX.EXE";

// Entry `entry`'s drive, directory and name followed by `tail`, into `out`.
void program_command(char* out, size_t cap, int entry, const char* tail) {
    const program_entry_text e = program_entry(entry);
    std::snprintf(out, cap, "%s%s%s %s", e.drive, e.dir, e.name, tail);
}

// The next command in `next` handed over with the command that starts this program again on
// the same report.
void hand_over(const char* next) {
    char back[line_buffer_size];
    program_command(back, sizeof back, 1, the_run().report_name);
    write_commands(next, back);
}

void delete_review_file() {
    auto& r = the_run();
    if (const char* p = companion_path(companion::review, r.report_name)) plat::dos_delete(p);
}

} // namespace

void kvt_end_of_run(uint16_t key) {
    auto& r = the_run();
    if (shared_run().save_on_exit)
        save_report_files(launcher_settings()[ls::backup_before_save] != 0);

    char* line = text_editor().line;
    const char* message = "";
    switch (key) {
    case key_alt_p:
        program_command(line, line_buffer_size, 2, r.report_name);
        hand_over(line);
        message = "Loading Print Program...";
        break;
    case key_alt_i: {
        const char* path = rebuild_report_path();
        const program_entry_text e = program_entry(1);
        std::snprintf(line, line_buffer_size, "%s%sQUILLET.EXE /i:%s /o:%s", e.drive, e.dir,
                      scanner_template, path);
        hand_over(line);
        message = "Loading Quillet Program...";
        break;
    }
    case key_alt_r: {
        const uint8_t* colours = launcher_settings() + ls::colour_table;
        char review[report_path_size] = "";
        if (const char* p = companion_path(companion::review, r.report_name))
            std::snprintf(review, sizeof review, "%s", p);
        if (questions().view_or_analyse) {
            std::snprintf(line, line_buffer_size, "VIEW.EXE %s /S:3 /B /A1:%d /A2:%d /A3:%d",
                          review, colours[colour_value], colours[colour_marked],
                          colours[colour_highlight]);
        } else {
            std::snprintf(line, line_buffer_size, "%s %s %s", analysis_program,
                          rebuild_report_path(), review);
        }
        hand_over(line);
        put_text(24, 0, "On-Screen Vetrix...Please Wait...", colour_message);
        set_cursor(24, 40);
        exit_with_message(exit_normal, "");
    }
    default: // F3 and Esc
        write_next_command(launcher_settings()[ls::selector_choice] ? "prelude.exe" : "fs.exe");
        message = "Loading File Selector...";
        break;
    }
    delete_review_file();
    exit_with_message(exit_normal, message);
}
