// Opening, writing and closing the output channel, and the printer's start and end sequences.
#include "print/printer_output.h"

#include "common/shell_interface.h"
#include "common/text.h"
#include "platform/dos_files.h"
#include "print/critical_error.h"
#include "print/messages.h"
#include "print/print_hooks.h"
#include "print/print_state.h"
#include "print/printer_config.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* handle_devices[] = {"CON",  "PRN", "LPT1", "LPT2",
                                          "LPT3", "AUX", "COM1", "COM2"};
constexpr char ctrl_z = 26;

output_channel_state& channel() {
    static output_channel_state c;
    return c;
}

void copy_name(char* to, const char* from) {
    size_t n = strnlen(from, outdev_name_max);
    std::memcpy(to, from, n);
    to[n] = 0;
}

// Nothing is written while queuing; a channel that is not open cannot be written.
bool ready_to_write(const char* routine) {
    if (print_queuing()) return false;
    if (!channel().out_open) error("%s() write error", routine);
    return true;
}

// Writes to the device handle. A device that fails (or takes fewer bytes than it was given)
// goes to the critical-error screen, which retries or lets the write fail. A short write of
// data holding a Ctrl-Z is left to the caller when `short_ok`. Answers the bytes written.
size_t write_handle(const char* data, size_t n, bool short_ok) {
    output_channel_state& c = channel();
    size_t done = 0;
    while (done < n) {
        size_t put = 0;
        int rc = plat::dos_write(c.handle, data + done, n - done, put);
        done += put;
        if (rc == plat::dos_ok && done == n) break;
        if (rc == plat::dos_ok && short_ok) break;
        int err = rc != plat::dos_ok ? rc : plat::err_disk_full;
        if (device_error(err, c.opened_name) != critical_answer::retry) break;
    }
    return done;
}

// A write of fewer bytes than asked: only a block with a Ctrl-Z in it, while the diagnostic
// keys are on, is a warning; anything else ends the program.
void short_block(const char* data, size_t count, const char* message) {
    if (st.diag_keys && std::memchr(data, ctrl_z, count) != nullptr) {
        warning("prt_fwrite() write error due to CTRL-Z in data");
        return;
    }
    error("%s", message);
}

// Writes bytes at the end of the file (a device standing in for one has no end to seek to).
bool append(output_channel_state& c, const char* data, size_t n) {
    long end = 0;
    size_t put = 0;
    plat::dos_seek(c.handle, 0, 2, end);
    return plat::dos_write(c.handle, data, n, put) == plat::dos_ok && put == n;
}

// Writes what a file's buffer holds; false when it did not all reach the file (it is dropped
// then, and the caller ends the program).
bool flush_file(output_channel_state& c) {
    size_t n = c.buffered;
    c.buffered = 0;
    return n == 0 || append(c, c.buffer, n);
}

// Adds bytes to a file's buffer; false when a write of the full buffer failed.
bool file_write(output_channel_state& c, const char* data, size_t n) {
    if (c.buffered + n > output_buffer_size && !flush_file(c)) return false;
    if (n >= output_buffer_size) return append(c, data, n);
    std::memcpy(c.buffer + c.buffered, data, n);
    c.buffered += n;
    return true;
}

void close_quietly(output_channel_state& c) {
    if (c.output_f == 'S') flush_file(c);
    if (c.handle >= 0) plat::dos_close(c.handle);
    c.handle = -1;
    c.buffered = 0;
    c.out_open = 0;
}

// Whatever a file still holds is written when the program ends, as the run-time library
// flushes its streams.
void flush_at_exit() {
    output_channel_state& c = channel();
    if (c.out_open && c.output_f == 'S') flush_file(c);
}

} // namespace

output_channel_state& output_channel() {
    return channel();
}

void reset_output_channel() {
    output_channel_state& c = channel();
    if (c.out_open) close_quietly(c);
    c = output_channel_state{};
}

bool print_queuing() {
    return to_upper(static_cast<uint8_t>(st.queue_f)) == 'N';
}

bool output_device_name(const char* name) {
    for (const char* d : handle_devices) {
        size_t i = 0;
        while (d[i] && to_upper(static_cast<uint8_t>(name[i])) == static_cast<uint8_t>(d[i])) ++i;
        if (d[i] == 0 && name[i] == 0) return true;
    }
    return false;
}

void set_outdev_name(const char* name) {
    copy_name(channel().outdev_name, name ? name : "");
}

void prtopen() {
    if (print_queuing()) return;
    output_channel_state& c = channel();
    if (c.out_open) prtclose();
    const print_hooks_state& h = print_hooks();
    if (st.resume_f && st.dev_block != 255) {
        h.restore_output_name();
        h.redraw_device_line();
    }
    const char* name = c.outdev_name[0] ? c.outdev_name : printer_config().pt.pt_device.c_str();
    copy_name(c.opened_name, name);
    int handle = -1;
    bool device = output_device_name(name);
    int rc = plat::dos_open(name, plat::open_write, handle);
    if (rc == plat::err_file_not_found) rc = plat::dos_create(name, 0, handle);
    if (rc != plat::dos_ok) error(device ? "prtopen() open error" : "prtopen() fopen error");
    long end = 0;
    plat::dos_seek(handle, 0, 2, end); // appending; a device has no end to seek to
    c.handle = handle;
    c.output_f = device ? 'H' : 'S';
    c.buffered = 0;
    c.out_open = 1;
    if (!c.flush_registered) { // the exit path writes what a file's buffer still holds
        add_exit_release(flush_at_exit);
        c.flush_registered = true;
    }
}

void prtclose() {
    if (print_queuing()) return;
    output_channel_state& c = channel();
    if (!c.out_open) return;
    c.out_open = 0;
    if (c.output_f != 'H' && c.output_f != 'S') error("prtclose() bad output_f");
    bool written = c.output_f == 'H' || flush_file(c);
    int rc = plat::dos_close(c.handle);
    c.handle = -1;
    if (c.output_f == 'H' && rc != plat::dos_ok) error("prtclose() close error");
    if (c.output_f == 'S' && (!written || rc != plat::dos_ok)) error("prtclose() fclose error");
}

void prtstr(const char* text) {
    if (!ready_to_write("prtstr")) return;
    output_channel_state& c = channel();
    size_t n = std::strlen(text);
    if (c.output_f == 'H') {
        if (write_handle(text, n, false) != n) error("prtstr() write error");
    } else if (!file_write(c, text, n)) {
        error("prtstr() fputs write error");
    }
}

void prt_fwrite(const void* data, size_t count) {
    if (!ready_to_write("prt_fwrite") || count == 0) return;
    output_channel_state& c = channel();
    const char* bytes = static_cast<const char*>(data);
    bool short_ok = st.diag_keys && std::memchr(bytes, ctrl_z, count) != nullptr;
    if (c.output_f == 'H') {
        if (write_handle(bytes, count, short_ok) != count)
            short_block(bytes, count, "prt_fwrite() write error");
    } else if (!file_write(c, bytes, count)) {
        short_block(bytes, count, "prt_fwrite() fwrite write error");
    }
}

void prtchr(int ch) {
    if (!ready_to_write("prtchr")) return;
    output_channel_state& c = channel();
    char b = static_cast<char>(ch);
    if (c.output_f == 'H') {
        if (write_handle(&b, 1, false) != 1) error("prtchr() write error");
    } else if (!file_write(c, &b, 1)) {
        error("prtchr() fputc write error");
    }
}

void printer_sequence(int i) {
    if (i < 0 || i >= pt_commands) return;
    const std::string& command = printer_config().pt.pt_cmd[i];
    if (command.empty()) return;
    print_hooks().docommand(command.c_str());
}

void printer_start() {
    if (print_queuing()) return;
    if (st.resume_f) {
        if (to_upper(static_cast<uint8_t>(print_hooks().stateline_function())) != 'Q') return;
    }
    printer_sequence(0);
}

void printer_end() {
    if (print_queuing()) return;
    printer_sequence(1);
}
