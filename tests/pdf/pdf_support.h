// Helpers of the PDF tests (their folders are the common temp_folder): running kvtpdf and the
// poppler tools, and reading a PDF back as text lines.
#pragma once
#include "common/host_commands.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace pdftest {

namespace fs = std::filesystem;

using hostcmd::bin;
using hostcmd::output_of;
using hostcmd::read_file;
using hostcmd::run;
using hostcmd::sh_quote;
using hostcmd::write_file;

// The number of pages pdfinfo reports, or -1.
inline int page_count(const fs::path& pdf) {
    std::istringstream in(output_of("pdfinfo " + sh_quote(pdf.string()) + " 2>/dev/null"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
    return -1;
}

// The pages of a PDF as pdftotext -layout reads them, each a list of its lines that hold
// text, without trailing blanks (pdftotext does not keep empty lines). With `pitch` (points
// per character) the text is read on that fixed grid, so columns come back exactly.
inline std::vector<std::vector<std::string>> pdf_pages(const fs::path& pdf, double pitch = 0) {
    std::string cmd = "pdftotext -layout ";
    if (pitch > 0) cmd += "-fixed " + std::to_string(pitch) + " ";
    const std::string text = output_of(cmd + sh_quote(pdf.string()) + " - 2>/dev/null");
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t ff;
        while ((ff = line.find('\f')) != std::string::npos) {
            std::string before = line.substr(0, ff);
            while (!before.empty() && before.back() == ' ') before.pop_back();
            if (!before.empty()) pages.back().push_back(before);
            pages.emplace_back();
            line = line.substr(ff + 1);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) pages.back().push_back(line);
    }
    if (pages.back().empty()) pages.pop_back(); // after the last page's form feed
    return pages;
}

} // namespace pdftest
