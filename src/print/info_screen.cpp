// The information screen with the program's versions, memory and disk figures and keys, the
// help screen, and the report sizes taken for them.
#include "print/info_screen.h"

#include "common/colours.h"
#include "common/drive_info.h"
#include "common/help_viewer.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "platform/memory_info.h"
#include "print/formatted_output.h"
#include "print/menu_lines.h"
#include "print/menu_state.h"
#include "print/pak_lines.h"
#include "print/print.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/print_text.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

const char* const special_keys[] = {
    "SPECIAL KEYS:",
    "   ALT-7  PAK trace toggle, spawn, args, stateline.  ALT-1 color 1.",
    "   CTRL-D Dump data.                                 ALT-2 mono.",
    "   ALT-U  Heap Walk.                                 ALT-3 color 2.",
    "   ALT-S  DOS shell.      ALT-5 random ex test.      ALT-6 expando test.",
};
const char* const misc_keys[] = {
    "MISC KEYS:",
    "   P     Stop printing.          F3    Exit print.",
    "   ALT-T Tell print info.",
    "   ALT-0 Infinite copies.",
    "   ALT-A Will advance printer selected.",
    "   ALT-C Configuration checking toggle (on/off).",
};

// Figures the screen shows as 16-bit and 32-bit numbers, as the program's own types hold them.
unsigned word(uint64_t v) {
    return v > 0xFFFF ? 0xFFFFu : static_cast<unsigned>(v);
}

} // namespace

void take_report_sizes() {
    print_menus_state& m = print_menus();
    const char* name = print_session().report_name;
    char path[session_name_size] = {};
    if (const char* p = build_location_path(report_location(name), name))
        std::snprintf(path, sizeof path, "%s", p);
    m.report_filesize = path[0] ? file_size(path) : -1;
    size_t n = std::strlen(path);
    if (n > 0) path[n - 1] = 'A';
    m.reportaw_filesize = path[0] ? file_size(path) : -1;
}

void info_screen() {
    clear_screen(colour_background);
    // Written as the console writes, so that a long line wraps and the last lines scroll.
    auto line = [](const char* format, auto... values) {
        char text[160];
        std::snprintf(text, sizeof text, format, values...);
        put_stdout(text);
    };
    line("Release version: %s\n", print_version);
    line("Code version: %s  Pageing: %s  Expando: %s  Hard_replace: %s\n", "1.6U", "NOT ACTIVE",
         "NOT ACTIVE", "ACTIVE");
    line("Compile version: %s\n", "021992");
    line("Print version: %s\n", print_file_version);
    put_stdout("PAK/PCD files. Version numbers that will work:\n");
    for (const char* v : accepted_versions) line("        %s\n", v); // a tab's width
    plat::memory_figures f = plat::memory_info();
    line("Heap: _memavl()=%u stackavail()=%u _memmax()=%u\n", word(f.heap_free), word(f.stack_free),
         word(f.heap_free));
    program_entry_text entry = program_entry(0);
    long disk = entry.drive[0] ? free_disk_space(entry.drive[0]) : -1;
    line("Free system memory: %ld    Free disk space: %ld\n", f.system_free, disk);
    const print_menus_state& m = print_menus();
    line("report_filesize: %ld        reportaw_filesize: %ld\n", m.report_filesize,
         m.reportaw_filesize);
    if (st.diag_keys)
        for (const char* text : special_keys) line("%s\n", text);
    // The last line ends without a line feed, so that the full screen does not scroll again.
    const char* last = misc_keys[std::size(misc_keys) - 1];
    for (const char* text : misc_keys) line(text == last ? "%s" : "%s\n", text);
    while (get_key() != key_enter) {
    }
    clear_screen(colour_background);
}

void help_screen() {
    char name[path_buffer_size] = {};
    if (const char* p = companion_path(companion::help, ""))
        std::snprintf(name, sizeof name, "%s", p);
    show_help(name, 8);
}
