// kvtpdf, the PDF printer and the form's review copy: its command line and its run.
//
//   kvtpdf [--paper letter|a4] [--cpi N] [--lpi N] [--output FILE | --dir DIR] [INPUT]
//       Reads a print job (INPUT, else standard input) as a plain printer receives it and
//       writes it as a PDF: FILE, else a new file print-DATE-TIME.pdf in DIR.
//   kvtpdf --form [--paper letter|a4] [--palette print|screen] [--config FILE]
//          [--dir DIR] REPORT [OUTPUT]
//       Writes the filled form of REPORT as a PDF: OUTPUT, else NAME.pdf in DIR.
//   kvtpdf --help | --version
//
// DIR is $HOME/KVT-PDF unless given. The exit code is 0 when the PDF was written (or the job
// printed nothing), 1 when it could not be, 2 for a bad command line.
#pragma once
#include "pdf/palette.h"
#include "pdf/printer_stream.h"

#include <string>

namespace pdf {

struct kvtpdf_options {
    bool form = false;
    bool help = false;
    bool version = false;
    printer_settings printer;
    palette_kind palette = palette_kind::print;
    std::string output; // --output FILE, or the form's OUTPUT
    std::string dir;    // --dir DIR
    std::string config; // --config FILE
    std::string input;  // the job's file, or the form's REPORT
};

// Reads the arguments. Answers false and fills `error`.
bool parse_kvtpdf_options(int argc, const char* const* argv, kvtpdf_options& o, std::string& error);

int kvtpdf_main(int argc, const char* const* argv);

} // namespace pdf
