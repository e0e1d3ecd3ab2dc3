// The print data file: one text line per value that describes the pages the print program
// does not lay out itself (transmittal letter, invoice, certification, custom page), for the
// programs that print packages start.
#pragma once
#include "platform/dos_files.h"

inline constexpr int print_data_line_count = 195;

// Writes the 195 lines of the print data file, each ended by a line feed, into `out` (open for
// writing). True when everything reached the file; the caller then closes it. On failure the
// stream has already been closed and the answer is false.
bool write_print_data(plat::dos_stream* out);
