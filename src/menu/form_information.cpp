// The form-information screen. The memory figures are the host's nearest equivalents of
// the DOS figures whose names the screen keeps: what the allocator can still hand out for
// _memavl(), the stack left for stackavail(), the program break for sbrk(0), the system's
// available memory for the largest free DOS block, and the addresses of data and code for
// ds and cs.
#include "menu/form_information.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/release_version.h"
#include "common/screen.h"
#include "platform/memory_info.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Standard output in text mode: a line feed goes out as CR LF.
void put_stdout(const char* text) {
    auto out = screen().standard_output;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out("\r", 1);
        out(p, 1);
    }
}

} // namespace

void form_information() {
    clear_screen(colour_background);
    set_cursor(0, 0);
    plat::memory_figures m = plat::memory_info();
    char text[400];
    std::snprintf(text, sizeof text,
                  "Form: %s"
                  "\nCompile version: %s"
                  "\nRelease version: %s"
                  "\n\nHeap: \n_memavl()=%" PRIu64 " \nstackavail()=%" PRIu64 " \nsbrk(0)=%" PRIu64
                  "\n\nFree system memory: %ld   \nds=%" PRIu64 " \ncs=%" PRIu64,
                  form_title, compile_version, release_version(), m.heap_free, m.stack_free,
                  m.heap_top, m.system_free, m.data_address, m.code_address);
    put_stdout(text);
    get_key();
    clear_screen(colour_background);
}
