// The line language shared by PAK files and the printer-code file: physical lines with their
// length limit, comment skipping, line types and their modifiers, the token compiler, number
// lines, the version check, and the fatal format messages that quote the line counter.
#pragma once
#include "platform/dos_files.h"

#include <cstdint>

inline constexpr int line_type_eof = 26;
inline constexpr int pak_numbers_max = 10;
inline constexpr int pak_path_size = 80;

// Message numbers of `errmsg`.
enum pak_fault : int {
    premature_end_of_file = 1,
    wrong_line_type = 2,
    line_to_long = 3,
    syntax_bad = 4,
    token_type_conflict = 5,
    premature_end_of_line = 6,
    expected_end_of_data_block = 9,
    pak_copies_out_of_range = 10,
    too_many_pak_blocks = 11,
    too_many_commands = 12,
    type_a_args_wrong = 14,
    number_value_out_of_range = 15,
    too_many_number_tokens = 16,
    wrong_number_of_number_tokens = 17,
    need_version_line = 18,
    wrong_file_version = 19,
    no_find_a_pak = 20,
    to_many_printers_defined = 21,
    modifier_on_invalid_line_type = 22,
    line_type_modifier_out_of_range = 23,
};

// The DEL byte that joins the strings of I and J lines.
inline constexpr char string_separator = 127;

// One open file being read in the line language: its stream, its path for messages, the line
// counter `pak_line`, the numbers of the last N line, the modifier masks of the last line and
// the modifier limits (the counts of device-kind and feed names of the printer-code file).
struct pak_reader {
    plat::dos_stream* file = nullptr;
    char path[pak_path_size] = {};
    int pak_line = 0;
    int16_t numbers[pak_numbers_max] = {};
    uint8_t mod1 = 0;
    uint8_t mod2 = 0;
    int device_kinds = 0;
    int feeds = 0;
};

// Opens `path` for reading into a fresh reader (line counter 0, modifier limits from the
// loaded printer configuration). False when the file cannot be opened.
bool open_pak_reader(pak_reader& r, const char* path);
// Closes the file when it is still open; a failing close gives the "closefile()" warning.
void close_pak_reader(pak_reader& r);
// Tests and the fuzz harness, after a fatal error left readers open: closes them all.
void close_open_pak_readers();

// The message "%s. {L%d [%s]}" of fault `number` in the error box; ends the program.
[[noreturn]] void errmsg(int number, const pak_reader& r);

// The stored text of the next non-comment line, newly allocated on the print program's heap
// (release with heap_release), with the type character in front when `with_type` is set;
// sets `type`. At the end of the file: null, type line_type_eof. For an N line: null, with
// the count of numbers in `count` and the numbers in r.numbers. Every format fault ends the
// program.
char* get_pak_line(pak_reader& r, int& type, bool with_type, int* count = nullptr);
// Reads lines until one whose first character is a line type and answers that character
// (modifiers are not read, an R line is not refused). At the end: closes the file, 0.
int next_pak_line_type(pak_reader& r);
// Reads on to just after the n-th "*" line: 0, or 1 at the end of the file.
int skip_blocks(int n, pak_reader& r);
// The version line must come first and hold an accepted version; otherwise the accepted
// versions are listed and the program ends.
void check_pak_version(pak_reader& r);

// Accepted version texts and the print program's own version.
inline constexpr const char* print_file_version = "102688";
inline constexpr const char* const accepted_versions[] = {"??????", "071387", "091687",
                                                          "092687", "100787", "110787"};

// Compiles the tokens of `text` for a line of `type` (A, C, P, X: bytes; I, J: strings joined
// with string_separator) into `out` (room for `cap` bytes, at least the text's length + 1).
// Answers the stored length. Faults end the program through errmsg.
int compile_tokens(pak_reader& r, int type, const char* text, char* out, int cap);
// Reads one number token at `p` (a digit first), moving `p` to the blank or end after it:
// decimal; hexadecimal with an H in it (cut off) or an X in it (read as 0). Other
// characters end the program ("Syntax bad").
long read_number_token(pak_reader& r, const char*& p);
