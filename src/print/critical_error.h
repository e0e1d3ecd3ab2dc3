// The print program's critical-error screen: a full-screen panel that names a device-level
// failure (printer gone, disk full, read-only medium, I/O error) and asks whether to retry the
// operation, let it fail, or quit the program at once.
#pragma once
#include <cstdint>

// What DOS hands a critical-error handler, with the extended error information.
struct critical_error_info {
    uint16_t device_error_word = 0; // bit 15: character device; low byte: drive (0 = A)
    uint16_t error_code = 0;        // critical-error code: 0 write-protected ... 15
    uint16_t device_attribute = 0;  // attribute word of the device header
    char device_name[9] = {};       // name field of the device header, blank padded
    uint16_t extended_error = 0;
    uint16_t error_class = 0;
    uint16_t action = 0;
    uint16_t locus = 0;
};

// Retry the operation, or let it fail with the critical-error code as its error.
enum class critical_answer { retry, fail };

// The panel's name for a critical-error code ("WRITE-PROTECTED", ..., "DOS ERROR").
const char* critical_error_name(int code);

// Shows the panel over the whole screen and reads R, F or Q (either case). R and F put the
// screen, cursor and cursor shape back and answer; Q puts them back and ends the process at
// once, without the program's exit path (nothing is handed back to the shell).
critical_answer critical_error_screen(const critical_error_info& e);

// From now on device-level failures of the print program come to the panel.
void install_critical_error_screen();

// What DOS would report for DOS error `dos_error` (19 write-protect, 21 not ready, 29 write
// fault, 39 disk full, ...) on `device`: a character device name ("PRN", "LPT1:") or a DOS
// path whose drive is meant. The critical-error code is the DOS error less 19 (errors below
// 19 count as general failure).
critical_error_info describe_device_error(int dos_error, const char* device);

// Called by device and disk output when an operation failed at the device level: the panel
// when installed, else fail at once.
critical_answer device_error(int dos_error, const char* device);

// Exit code of a program quit from the panel. The termination type that DOS reports for
// such an end (critical error) has no place in a host exit status.
inline constexpr int critical_quit_exit_code = 0;
