// Another report of the same form, opened for reading only: its header checked, older
// versions converted while reading (the values they lack read as empty), and its values
// taken one after the other from a given value index on.
#pragma once
#include "form/version_conversion.h"

#include <cstddef>

namespace plat {
struct dos_stream;
}

struct other_report {
    plat::dos_stream* in = nullptr;
    insert_node* insertions = nullptr;
    int counter = 0; // the current numbering's index of the next value
};

// Opens the report at `path` and positions it at value `k` (counted in the current
// numbering). False, with nothing left open, when the file cannot be read, is no report of
// this form, has a version that cannot be converted, lacks the 1Ah after its header, or
// ends before value `k`.
bool open_other_report(const char* path, int k, other_report& r);
// The next value into `buf` (`cap` bytes; a longer value is cut). An inserted value is
// empty. False at the end of the file (or at a byte FFh): the file is then closed.
bool read_other_value(other_report& r, char* buf, size_t cap);
// Closes the file, when it is open.
void close_other_report(other_report& r);
