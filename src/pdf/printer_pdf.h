// A print job as a PDF: the pages a plain printer would print from the job's bytes, one PDF
// page each, in black DejaVu Sans Mono at the printer's pitch and line spacing.
#pragma once
#include "pdf/printer_stream.h"

#include <string>

namespace pdf {

// Lays out the job and writes the PDF into `path`. Answers the number of pages (0: the job
// printed nothing and no file was made) or -1 with a message in `error`.
int print_to_pdf(const uint8_t* data, size_t n, const printer_settings& s, const std::string& path,
                 std::string& error);

} // namespace pdf
