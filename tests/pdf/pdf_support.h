// Helpers of the PDF tests: a fresh folder, running kvtpdf and the poppler tools, and reading
// a PDF back as text lines.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace pdftest {

namespace fs = std::filesystem;

inline std::string bin(const char* name) {
    return std::string(KVT_BIN_DIR) + "/" + name;
}

// Quotes one word for /bin/sh (the tests only; the product never uses a shell).
inline std::string sh_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The standard output of a command.
inline std::string output_of(const std::string& command) {
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_file(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// A new empty folder for one test, removed at its end. The name is made unique: CTest runs
// the tests of one suite in processes of their own, at the same time.
struct temp_folder {
    fs::path path;
    explicit temp_folder(const std::string& name) {
        std::random_device rd;
        path = fs::path(::testing::TempDir()) /
               ("kvt_pdf_" + name + "_" + std::to_string(rd()) + std::to_string(rd()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~temp_folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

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
