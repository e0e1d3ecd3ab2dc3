// The line reader of the printer-code file: comment skipping, line types and modifiers, the
// token compiler, number lines, the version check and the fatal format messages quoting the
// line counter.
#pragma once
#include "platform/dos_files.h"

#include <cstdint>
#include <string>

namespace pcd {

inline constexpr int line_type_eof = 26;
inline constexpr int numbers_max = 10;

enum pcd_fault : int {
    premature_end_of_file = 1,
    wrong_line_type = 2,
    line_to_long = 3,
    syntax_bad = 4,
    token_type_conflict = 5,
    premature_end_of_line = 6,
    expected_end_of_data_block = 9,
    number_value_out_of_range = 15,
    too_many_number_tokens = 16,
    wrong_number_of_number_tokens = 17,
    need_version_line = 18,
    wrong_file_version = 19,
    to_many_printers_defined = 21,
    modifier_on_invalid_line_type = 22,
    line_type_modifier_out_of_range = 23,
};

// One open file being read: its stream, its path for messages, the line counter and the
// numbers of the last N line; the modifier limits are the counts of the device-kind and feed
// names.
struct pcd_reader {
    plat::dos_stream* file = nullptr;
    char path[80] = {};
    int pak_line = 0;
    int16_t numbers[numbers_max] = {};
    int device_kinds = 0;
    int feeds = 0;
};

// The message "%s. {L%d [%s]}" of fault `number` in the error box; ends the program.
[[noreturn]] void errmsg(int number, const pcd_reader& r);

// The next non-comment line: sets `type` (line_type_eof at the end) and answers its stored
// text, with the type character in front when `with_type` is set. For an N line the text is
// empty and the answer's count of numbers is left in `count`.
std::string get_pak_line(pcd_reader& r, int& type, bool with_type, int* count = nullptr);
// Reads lines until one whose first character is a line type and answers it; 0 at the end.
int next_pak_line_type(pcd_reader& r);
// Reads on to just after the n-th "*" line: 0, or 1 at the end of the file.
int skip_blocks(int n, pcd_reader& r);
// The version line must come first and hold an accepted version.
void check_pak_version(pcd_reader& r);

} // namespace pcd
