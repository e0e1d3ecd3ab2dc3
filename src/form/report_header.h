// The 128-byte header of a report file: its byte layout, and the reading and writing of
// its little-endian fields.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int header_size = 128;
inline constexpr int report_version = 5;
inline constexpr uint8_t values_mark = 0x1A; // after the header: end-of-file mark of viewers

// Field offsets.
namespace rh {
inline constexpr int magic = 0; // "KVT:" and a NUL
inline constexpr int magic_size = 5;
inline constexpr int version = 6;
inline constexpr int client_doc = 12; // 16 bits each
inline constexpr int appr_doc = 14;
inline constexpr int rappr_doc = 16;
inline constexpr int resume_letter = 18;
inline constexpr int resume_screen = 19;
inline constexpr int resume_field = 20; // 0xFF = none
inline constexpr int print_state = 33;
inline constexpr int print_state_size = 75; // 74 characters and the NUL
inline constexpr int kept_text = 108;
inline constexpr int kept_text_size = 17;
inline constexpr int kept_word = 125; // 16 bits
inline constexpr int checksum = 127;
} // namespace rh

inline constexpr char report_magic[] = "KVT:";

struct report_header {
    uint8_t bytes[header_size] = {};
};

uint16_t header_word(const report_header& h, int offset);
void set_header_word(report_header& h, int offset, uint16_t value);
// Whether the magic reads "KVT:" (compared as a NUL-terminated text).
bool has_report_magic(const report_header& h);
// All zeros with the magic and the current version: the header of a new report.
void new_report_header(report_header& h);
// A text field of the header (`size` bytes), copied NUL-terminated into `out` (`cap` bytes).
void header_text(const report_header& h, int offset, int size, char* out, size_t cap);
