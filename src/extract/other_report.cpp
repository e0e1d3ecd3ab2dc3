// Reading another report's values: the header and its magic, the insertion list of its
// version, the 1Ah mark, and the values in the current numbering.
#include "extract/other_report.h"

#include "form/report_header.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads one stored value (up to its NUL) into `buf`; false at the end or at FFh.
bool read_stored(plat::dos_stream* in, char* buf, size_t cap) {
    size_t len = 0;
    for (;;) {
        const int c = plat::dos_fgetc(in);
        if (c == EOF || c == 0xFF) return false;
        if (c == 0) break;
        if (buf && len + 1 < cap) buf[len++] = static_cast<char>(c);
    }
    if (buf && cap > 0) buf[len] = 0;
    return true;
}

} // namespace

bool open_other_report(const char* path, int k, other_report& r) {
    close_other_report(r);
    r.in = plat::dos_fopen(path, "rb");
    if (!r.in) return false;
    report_header h;
    bool ok = plat::dos_fread(h.bytes, 1, header_size, r.in) == header_size && has_report_magic(h);
    if (ok) {
        const int version = h.bytes[rh::version];
        r.insertions = build_insert_list(version, report_version, report_conversion);
        ok = (version == report_version || r.insertions) && plat::dos_fgetc(r.in) == values_mark;
    }
    for (int i = 0; ok && i < k; ++i) {
        if (!take_insertion(r.insertions, r.counter)) ok = read_stored(r.in, nullptr, 0);
        if (ok) ++r.counter;
    }
    if (!ok) close_other_report(r);
    return ok;
}

bool read_other_value(other_report& r, char* buf, size_t cap) {
    if (!r.in) return false;
    if (take_insertion(r.insertions, r.counter)) {
        if (cap > 0) buf[0] = 0;
        ++r.counter;
        return true;
    }
    if (!read_stored(r.in, buf, cap)) {
        close_other_report(r);
        return false;
    }
    ++r.counter;
    return true;
}

void close_other_report(other_report& r) {
    if (r.in) plat::dos_fclose(r.in);
    r.in = nullptr;
    free_insert_list(r.insertions);
    r.counter = 0;
}
