// Carrying out a command by its type: each family has its own file (copy, files, output
// device, command lines and spawned programs, chaining); the exit command and the
// informational message are carried out here.
#include "print/docommand.h"

#include "common/shell_interface.h"
#include "common/text.h"
#include "print/messages.h"
#include "print/p_init.h"
#include "print/page_commands.h"
#include "print/print_chain.h"
#include "print/print_copy.h"
#include "print/print_device.h"
#include "print/print_files.h"
#include "print/print_spawn.h"
#include "print/print_state.h"
#include "print/printer_output.h"

namespace {

constexpr unsigned char stored_zero = 255; // an X line's exit code 0, as stored

// W and Z: chained through the shell unless programs are spawned.
void run_program(const char* text, bool stop_on_failure) {
    if (to_upper(static_cast<uint8_t>(st.spawn_f)) != 'N') {
        chain_to(text);
        return;
    }
    spawn_program(text, stop_on_failure);
}

// X: the first byte is the exit code, the rest the message shown as the program ends.
[[noreturn]] void exit_command(const char* text) {
    auto code = static_cast<unsigned char>(text[0]);
    const char* message = code ? text + 1 : text;
    free_print_tables();
    exit_with_message(code == stored_zero ? 0 : code, message);
}

} // namespace

void docommand(const char* text) {
    switch (text[0]) {
    case 'A': align_command(text); break;
    case 'B': bcopy(text + 1); break;
    case 'C': prtstr(text + 1); break;
    case 'D': choose_output(text + 1); break;
    case 'E': append_line(text + 1); break;
    case 'K': delete_file(text + 1); break;
    case 'O': chain_to(text + 1); break;
    case 'S': run_command_line(text + 1); break;
    case 'W': run_program(text + 1, false); break;
    case 'Z': run_program(text + 1, true); break;
    case 'X': exit_command(text + 1);
    case '{': info("%s", text + 1); break;
    default: warning("docommand() unknown [%s]", text); break;
    }
}
