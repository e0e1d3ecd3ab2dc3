// The output channel of the print program: every printed byte goes to the current printer's
// device or to the file a D command named. Devices are opened as DOS handles and written at
// once; files are opened for appending and written through the channel's buffer, which goes to
// the end of the file whenever it is full, when the channel closes and when the program ends.
// While print queuing is on nothing is opened or written. Every failure to open, write or
// close ends the program with its message; a device that fails a write first goes to the
// critical-error screen, which may retry it.
#pragma once
#include <cstddef>

inline constexpr int outdev_name_max = 126;
inline constexpr size_t output_buffer_size = 16384;

struct output_channel_state {
    char outdev_name[outdev_name_max + 1] = {}; // set by D; empty = the printer's device
    char output_f = 0; // 'H' a DOS handle (device), 'S' a buffered stream (file)
    int out_open = 0;  // 1 while the channel is open
    int handle = -1;   // of the device or the file
    char opened_name[outdev_name_max + 1] = {}; // what was opened, for the critical-error screen
    char buffer[output_buffer_size];            // a file's bytes not yet written
    size_t buffered = 0;
    bool flush_registered = false; // with the exit path, once
};

output_channel_state& output_channel();
// Tests: closes what is open (without messages) and forgets the output name and that the exit
// path knows the channel (tests start the shell interface afresh too).
void reset_output_channel();

// Whether print queuing is on (st.queue_f 'N', locked or not).
bool print_queuing();
// Whether `name` is one of the devices opened as a handle: CON, PRN, LPT1-LPT3, AUX, COM1,
// COM2, compared ignoring case with the whole name.
bool output_device_name(const char* name);
// The D command's output name, cut to 126 characters; empty = the printer's device.
void set_outdev_name(const char* name);

// Opens the channel: the output name, else the printer table's device. A channel that is still
// open is closed first.
void prtopen();
// Closes the channel; nothing when it is not open.
void prtclose();
// Writes a zero-terminated text.
void prtstr(const char* text);
// Writes a block of bytes.
void prt_fwrite(const void* data, size_t count);
// Writes one byte.
void prtchr(int c);

// Runs printer-table command `i` (0-10) of the current printer.
void printer_sequence(int i);
// The start sequence; skipped while queuing and on a resumed run that is not a queue run.
void printer_start();
// The end sequence; skipped while queuing.
void printer_end();
