// The report header's fields: little-endian words, the magic and the header of a new report.
#include "form/report_header.h"

#include <cstring>

// Reads and writes fields at fixed byte offsets in the report header. Words are stored low byte
// first, so 0x1234 is kept as 0x34, 0x12 on any machine. Callers must pass offsets that lie within
// the header.
uint16_t header_word(const report_header& h, int offset) {
    return static_cast<uint16_t>(h.bytes[offset] | h.bytes[offset + 1] << 8);
}

void set_header_word(report_header& h, int offset, uint16_t value) {
    h.bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    h.bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool has_report_magic(const report_header& h) {
    const char* m = reinterpret_cast<const char*>(h.bytes + rh::magic);
    return strnlen(m, header_size) == sizeof report_magic - 1 &&
           std::memcmp(m, report_magic, sizeof report_magic - 1) == 0;
}

void new_report_header(report_header& h) {
    h = report_header{};
    // Copies the closing NUL too; has_report_magic compares the length and needs it.
    std::memcpy(h.bytes + rh::magic, report_magic, sizeof report_magic);
    h.bytes[rh::version] = report_version;
}

void header_text(const report_header& h, int offset, int size, char* out, size_t cap) {
    if (cap == 0) return;
    // The stored field may fill its whole size without a NUL.
    size_t n = strnlen(reinterpret_cast<const char*>(h.bytes + offset), static_cast<size_t>(size));
    if (n >= cap) n = cap - 1;
    std::memcpy(out, h.bytes + offset, n);
    out[n] = 0;
}
