// A queue file: one report name per line, a line whose first byte has its top bit set being
// done. Each pending report is printed and marked; at the end every mark is cleared again.
#pragma once

// Line length read from a queue file, line end included.
inline constexpr int queue_line_max = 98;

// Prints every pending line of the queue file at `path` with `print_one` (the name without
// its line end; `first`: no report of this queue was printed before) and marks it done, then
// clears the marks of every line. A file that cannot be opened for reading and writing is
// left alone; a failing seek ends the processing there.
void process_queue_file(const char* path, void (*print_one)(const char* name, bool first));
