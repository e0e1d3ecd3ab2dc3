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

// Writes the print data file `path` whole: into a new file beside it (named after it as a
// replacing file is, the extension's first letter "~"), which takes its place when complete
// and closed. False when it could not be written; an earlier file of that name then stays
// as it was, and no new file is left.
bool write_print_data_file(const char* path);
