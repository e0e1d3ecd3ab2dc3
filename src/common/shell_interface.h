// The shell interface: the launcher block handed over by the menu shell, the handshake,
// the two command areas, the program identifier, and the one way out of both programs.
#pragma once
#include <cstddef>
#include <cstdint>

// Launcher block layout (offsets from the block's start).
inline constexpr int block_next_command = 0;
inline constexpr int block_return_command = 126;
inline constexpr int command_area_size = 126;
inline constexpr int command_max = 124; // text, NUL and the extra NUL fit the area
inline constexpr int block_marker = 252;
inline constexpr int block_identifier = 253;
inline constexpr int block_settings = 254;

// Values agreed between qshel and the two programs.
inline constexpr uint8_t shell_marker_value = 0xA5;
inline constexpr uint8_t program_identifier = 0x4B; // both KVT and pKVT

// Launcher settings offsets (from block offset 254).
namespace ls {
inline constexpr int location = 1; // + 67 * k: drive (3 bytes), directory (64 bytes)
inline constexpr int location_size = 67;
inline constexpr int location_dir = 3;
inline constexpr int drive_size = 3; // drive fields of locations and program entries
inline constexpr int dir_size = 64;  // directory fields of locations and program entries
inline constexpr int selector_choice = 818;
inline constexpr int form_code = 819; // 4 bytes
inline constexpr int form_code_size = 4;
inline constexpr int program_entry = 823; // + 101 * k: drive 3, directory 64, name 34
inline constexpr int program_entry_size = 101;
inline constexpr int program_dir = 3;
inline constexpr int program_name = 67;
inline constexpr int program_name_size = 34;
inline constexpr int colour_table = 1227; // 16 attribute bytes
inline constexpr int backup_before_save = 1423;
inline constexpr int print_option = 1430;
inline constexpr int zero_texts = 1431; // 4 x 16 bytes: screen text 0-7, printed text 8-15
inline constexpr int zero_text_size = 16;
inline constexpr int zero_screen_size = 8;
inline constexpr int insert_mode = 1495;
inline constexpr int autosave_interval = 1496;
inline constexpr int all_capitals = 1499;
inline constexpr int signed_numbers = 1500;
inline constexpr int auto_overflow = 1510;
inline constexpr int import_without_asking = 1511;
inline constexpr int settings_size = 1512;
} // namespace ls

// Location entries, in settings order.
enum location_id {
    MASPATH,
    DATPATH,
    DEFPATH,
    DOCPATH,
    PIMPATH,
    ADDPATH,
    TEXTPATH,
    PAKPATH,
    COMPATH,
    COPYPATH,
    ARCPATH
};

// Exit codes.
inline constexpr int exit_normal = 0;
inline constexpr int exit_refused = 1;
inline constexpr int exit_internal = 2;
inline constexpr int exit_memory = 8;

// Finds and validates the launcher block; on failure ends the program (code 1).
void check_launcher_block(uint8_t identifier);
void write_next_command(const char* text);
void write_return_command(const char* text);
// Both command areas for a program that hands over to another and is to be started again
// after it: the return command first, then the next command. The shell empties the
// next-command area before every program and each area is complete or empty at every
// moment, so a program killed between or during the two leaves no next command, or both new
// ones: never the new next command with an old return command.
void write_commands(const char* next, const char* back);
// Copies the return-command text into `buf` (`cap` bytes, at least 126).
void read_return_command(char* buf, size_t cap);
void set_program_identifier(uint8_t value);

// The launcher settings (block offset 254), or null before the handshake.
uint8_t* launcher_settings();

// A text field of the launcher settings: the `size` bytes at settings offset `offset`, up to
// its NUL or the field's end, whichever comes first (a damaged block, or a shell of another
// make, may leave a field without its NUL), copied into `out` (`cap` bytes) and ended with a
// NUL; what does not fit `out` is cut. Answers `out`, empty before the handshake. Every text
// field of the settings is read through this.
char* settings_text(int offset, int size, char* out, size_t cap);
// The same on the settings at `settings` (the shell reads its own block so).
char* settings_text(const uint8_t* settings, int offset, int size, char* out, size_t cap);

// A location entry's drive and directory fields, bounded as settings_text reads them; the
// texts stay valid until the same entry is asked for again.
const char* location_drive(location_id k);
const char* location_dir(location_id k);

// Program entry `k` (0-3): its drive, directory and file name fields.
struct program_entry_text {
    char drive[ls::drive_size + 1];
    char dir[ls::dir_size + 1];
    char name[ls::program_name_size + 1];
};
program_entry_text program_entry(int k);

// Functions run by exit_with_message before anything is shown (release of the line pool
// and the run's buffers, registered by the layers above). At most 8, run last first.
void add_exit_release(void (*fn)());

// The only way either program ends: shows the message, waits for Enter after a failure,
// restores the usual cursor and exits with `code`.
[[noreturn]] void exit_with_message(int code, const char* text);

// The break handler: Ctrl-C and Ctrl-Break are ignored for the whole run.
void install_break_handler();

// Tests: forget the handshake.
void reset_shell_interface();
