// mkreport: builds a report file and its addendum file from a readable text source, written
// by the programs' own report and addendum writers.
//
//   mkreport SOURCE REPORT ADDENDUM
//
// SOURCE holds "FIELD-ID = value" lines and "[SECTION name]" blocks of addendum text (format:
// tools/report_source.h and docs/demo-data.md). REPORT is the report file to make; its file
// name is the report's name (SAMPLE.KVT; DEFAULTS.KVT is the DEFAULTS report). ADDENDUM is
// its addendum file and must carry the name the programs look for (SAMPLE.KVA); it is
// removed when no section has text. The files are made on a drive C of a temporary folder,
// as the data-entry program saves them, and each output is written under a temporary name
// and then renamed, so a failed run never leaves a half-written file. Errors go to standard
// error, those of the source as "SOURCE:LINE: message"; the exit code is then 1.
#include "tools/report_source.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

int fail(const std::string& message) {
    std::fprintf(stderr, "mkreport: %s\n", message.c_str());
    return 1;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A new empty folder below the system's temporary folder, removed again on destruction.
struct scratch_folder {
    fs::path path;
    scratch_folder() {
        std::random_device rd;
        for (int tries = 0; tries < 100 && path.empty(); ++tries) {
            fs::path p = fs::temp_directory_path() / ("mkreport-" + std::to_string(rd()));
            std::error_code ec;
            if (fs::create_directory(p, ec)) path = p;
        }
    }
    ~scratch_folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
};

// Copies `from` to `to` through a temporary name beside `to`.
bool install(const fs::path& from, const fs::path& to, std::string& error) {
    fs::path temp = to;
    temp += ".tmp";
    std::error_code ec;
    if (!to.parent_path().empty()) fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = "cannot write " + to.string();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: mkreport SOURCE REPORT ADDENDUM");
    const std::string source = argv[1];
    const fs::path report_out = argv[2];
    const fs::path addendum_out = argv[3];
    const std::string name = upper(report_out.filename().string());

    std::ifstream in(source, std::ios::binary);
    if (!in) return fail("cannot read " + source);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    reportsrc::report_source src;
    std::string error;
    if (!reportsrc::parse_report_source(text, source, src, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    scratch_folder drive_c;
    if (drive_c.path.empty()) return fail("cannot make a temporary folder");
    const fs::path addendum_made = reportsrc::addendum_host_path(drive_c.path, name);
    if (upper(addendum_out.filename().string()) != addendum_made.filename().string())
        return fail("the addendum file of " + name + " is named " +
                    addendum_made.filename().string() + ", not " +
                    addendum_out.filename().string());
    if (!reportsrc::write_report(src, source, name, drive_c.path, error)) return fail(error);

    if (!install(reportsrc::report_host_path(drive_c.path, name), report_out, error))
        return fail(error);
    std::error_code ec;
    if (fs::is_regular_file(addendum_made, ec)) {
        if (!install(addendum_made, addendum_out, error)) return fail(error);
    } else {
        fs::remove(addendum_out, ec);
    }
    return 0;
}
