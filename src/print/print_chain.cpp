// Ending the print program in favour of another program, with the way back into the run.
#include "print/print_chain.h"

#include "common/shell_interface.h"
#include "print/messages.h"
#include "print/p_init.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/printer_output.h"
#include "print/stateline.h"

#include <cstdio>
#include <cstring>

bool resume_command(char* out, size_t cap) {
    const print_session_state& s = print_session();
    const char* name = s.queue_name[0] ? s.queue_name : s.report_name;
    int n = std::snprintf(out, cap, "pKVT.exe %s %s %s", name, st.stateline, s.return_command);
    // snprintf answers the length the whole text needs, so a cut command shows as n >= cap; one of
    // exactly command_max characters still passes.
    return n >= 0 && n <= command_max && static_cast<size_t>(n) < cap;
}

void chain_to(const char* text) {
    while (*text == ' ') ++text;
    // Read before prtclose(), so that a refused chain reopens only an output that was open.
    bool was_open = output_channel().out_open != 0;
    prtclose();
    // Must come before resume_command(), which copies st.stateline into the way back.
    build_stateline('J');
    char back[command_area_size + stateline_size + 2 * session_name_size];
    if (std::strlen(text) > static_cast<size_t>(command_max) ||
        !resume_command(back, sizeof back)) {
        warning("chain() command line too long [%s]", text);
        st.stop_f = 1;
        if (was_open) prtopen();
        return;
    }
    write_commands(text, back);
    // Freed only past the refusal above, whose return leaves the run's tables in place.
    free_print_tables();
    print_session().chained = true;
    exit_with_message(exit_normal, "");
}
