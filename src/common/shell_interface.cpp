// Placeholder shell interface: replaced by the real handshake and exit path.
#include "common/shell_interface.h"

#include "platform/session.h"

void check_launcher_block(uint8_t) {}
void write_next_command(const char*) {}
void write_return_command(const char*) {}
void read_return_command(char* buf, size_t cap) {
    if (cap) buf[0] = 0;
}
void set_program_identifier(uint8_t) {}
uint8_t* launcher_settings() { return nullptr; }
const char* location_drive(location_id) { return ""; }
const char* location_dir(location_id) { return ""; }
void add_exit_release(void (*)()) {}
void exit_with_message(int code, const char*) { plat::exit_process(code); }
void install_break_handler() {}
void reset_shell_interface() {}
