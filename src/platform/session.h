// The personality's session: the region shared by every program of one qshel session
// (video memory, cursor, current drive and directories, headless script position) and
// the start-up and exit of a process that runs on the personality.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int video_bytes = screen_rows * screen_cols * 2;
inline constexpr int dir_max = 68; // a drive's current directory, NUL included

// Layout of the session file named by QSHEL_STATE. It belongs to the personality, never
// to the launcher block. Every process of the session maps it, so the screen, the cursor
// and the current directories survive from one program to the next as they do under DOS.
struct session_region {
    char magic[8]; // "QSHELSE1"
    uint8_t video[video_bytes];
    uint8_t cursor_row;
    uint8_t cursor_col;
    uint8_t cursor_first; // cursor shape: first and last scan line
    uint8_t cursor_last;
    uint8_t border;
    uint8_t video_mode;    // BIOS byte 0040:0049: 3 colour, 7 monochrome
    uint8_t current_drive; // 0 = A
    uint8_t reserved0;
    char cwd[26][dir_max]; // per drive, "\" or "\DIR\SUB" (no drive, no trailing backslash)
    // Headless runs: position in the compiled key script and bells since the last snapshot.
    uint32_t script_pos;
    uint32_t bells;
    uint8_t stalled; // set by a program that found the script exhausted
    uint8_t reserved1[7];
};

// The session region of this process: the mapped QSHEL_STATE file, or a private one
// when the program was started without qshel.
session_region& session();

// Makes `path` a fresh session file and maps it (used by qshel). Answers false on failure.
bool create_session_file(const char* path);
// Maps an existing session file (used by programs through init()). Answers false on failure.
bool attach_session_file(const char* path);
// Replaces the session by a private, zeroed region (tests).
void reset_private_session();

// Environment variable names through which qshel hands the personality to a program.
inline constexpr const char* env_state = "QSHEL_STATE";   // session file
inline constexpr const char* env_config = "QSHEL_CONFIG"; // qshel configuration file
inline constexpr const char* env_block = "QSHEL_BLOCK";   // launcher block file[#offset]
inline constexpr const char* env_keys = "QSHEL_KEYS";     // compiled key script (headless)
inline constexpr const char* env_snaps = "QSHEL_SNAPS";   // snapshot folder (headless)
inline constexpr const char* env_tty = "QSHEL_TTY";       // "1": qshel holds the terminal

// Start-up of a process on the personality: maps the session, loads the configuration
// (drives, devices, options), and opens the display and keyboard: headless when
// QSHEL_KEYS is set, else the terminal; arms the test suite's fault switch when KVT_FAULT
// is set (faults.h). Call once at the start of main().
void init();

// Whether this process runs headless (keys from a script, screen to snapshots).
bool headless();

// Ends the process: brings the terminal up to date and restores it, then exits.
[[noreturn]] void exit_process(int code);

// Registers a function run by exit_process() and by fatal-signal handling before the
// terminal is restored (the display module uses it). At most a few.
void on_exit(void (*fn)());

// Runs `fn` once, the first time this process waits with its screen sent: for a key, or
// for a program it has started; by exit_process() when it never waited. For work that
// need not hold up the first screen. A later call replaces a function not yet run.
void when_first_idle(void (*fn)());

} // namespace plat
