// Copying a file to the printer output: the block copy with the raw mode of a device, and
// the text copy with its line-end and Ctrl-Z options.
#include "print/print_copy.h"

#include "common/text.h"
#include "platform/dos_files.h"
#include "print/messages.h"
#include "print/printer_output.h"
#include "print/stop_key.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint16_t raw_mode_bit = 0x20;
constexpr int ctrl_z = 26;

struct copy_options {
    bool text = false; // /T, /R or /L: byte by byte
    bool ctrl_z_ends = false;
    bool lf_before_cr = false;
    bool cr_before_lf = false;
    bool raw = false; // /Z
};

bool has_option(const char* text, char letter) {
    for (const char* p = std::strchr(text, '/'); p; p = std::strchr(p + 1, '/'))
        if (to_upper(static_cast<uint8_t>(p[1])) == static_cast<uint8_t>(letter)) return true;
    return false;
}

copy_options read_options(const char* text) {
    copy_options o;
    o.ctrl_z_ends = has_option(text, 'T');
    o.lf_before_cr = has_option(text, 'R');
    o.cr_before_lf = has_option(text, 'L');
    o.text = o.ctrl_z_ends || o.lf_before_cr || o.cr_before_lf;
    o.raw = has_option(text, 'Z');
    return o;
}

// The file name: the text up to its first "/", without the blanks around it.
void file_name(const char* text, char (&name)[outdev_name_max + 1]) {
    while (*text == ' ') ++text;
    size_t n = std::strcspn(text, "/");
    while (n > 0 && text[n - 1] == ' ') --n;
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(n), text);
}

// Sets or clears the raw bit of a device output; false when the device would not say or
// take it.
bool set_raw(bool on) {
    int handle = output_channel().handle;
    uint16_t info = 0;
    if (plat::dos_device_info(handle, info) != plat::dos_ok) return false;
    info = static_cast<uint16_t>(on ? (info | raw_mode_bit) & 0xFF : info & ~raw_mode_bit & 0xFF);
    return plat::dos_set_device_info(handle, info) == plat::dos_ok;
}

void block_copy(plat::dos_stream* in, bool raw) {
    bool device = raw && output_channel().out_open && output_channel().output_f == 'H';
    if (device && !set_raw(true)) warning("pbcopy() Raw mode not set.");
    char block[copy_block_size];
    for (;;) {
        size_t got = plat::dos_fread(block, 1, sizeof block, in);
        if (got == 0 || stop_key()) break;
        prt_fwrite(block, got);
        if (got < sizeof block) break;
    }
    if (device && !set_raw(false)) warning("pbcopy() Cooked mode not set.");
}

void text_copy(plat::dos_stream* in, const copy_options& o) {
    for (long sent = 1;; ++sent) {
        int c = plat::dos_fgetc(in);
        if (c == EOF || (o.ctrl_z_ends && c == ctrl_z)) break;
        if (o.lf_before_cr && c == '\r') prtchr('\n');
        if (o.cr_before_lf && c == '\n') prtchr('\r');
        prtchr(c);
        if (sent % copy_stop_every == 0 && stop_key()) break;
    }
}

} // namespace

void bcopy(const char* text) {
    char name[outdev_name_max + 1];
    file_name(text, name);
    plat::dos_stream* in = name[0] ? plat::dos_fopen(name, "rb") : nullptr;
    if (in == nullptr) {
        warning("bcopy(%s) Input file not found", name);
        return;
    }
    copy_options o = read_options(text);
    if (o.text)
        text_copy(in, o);
    else
        block_copy(in, o.raw);
    plat::dos_fclose(in);
}
