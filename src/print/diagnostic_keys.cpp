// The diagnostic keys of the print menus.
#include "print/diagnostic_keys.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "platform/process.h"
#include "print/formatted_output.h"
#include "print/heapdump.h"
#include "print/menu_lines.h"
#include "print/menu_state.h"
#include "print/print_spawn.h"
#include "print/print_state.h"

#include <cstring>

namespace {

void colour_set(int n) {
    uint8_t* settings = launcher_settings();
    if (settings) std::memcpy(settings + ls::colour_table, builtin_colour_table(n), 16);
}

// The command interpreter named by COMSPEC, as a PAK's S line runs its command line; without
// COMSPEC the host's sh.
void dos_shell() {
    clear_screen(colour_background);
    put_stdout("DOS SHELL. Use EXIT to get back to print.\n");
    const char* comspec = plat::dos_getenv("COMSPEC");
    run_command_line(comspec && *comspec ? comspec : "sh");
}

} // namespace

int diagnostic_key(uint16_t key) {
    if (!st.diag_keys) return 0;
    switch (key) {
    case key_ctrl_d: data_dump(); return 1;
    case key_alt_u: heapdump(); return 1;
    case key_alt_s: dos_shell(); return 1;
    case key_alt_1: colour_set(1); return 1;
    case key_alt_2: colour_set(2); return 1;
    case key_alt_3: colour_set(3); return 1;
    case key_alt_5: print_menus().test_flag = !print_menus().test_flag; return 1;
    case key_alt_6: print_menus().x_flag = !print_menus().x_flag; return 1;
    default: return 0;
    }
}
