// Output names and the write-then-rename of kvtpdf's files.
#include "pdf/output_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace pdf {

namespace fs = std::filesystem;

std::string default_pdf_folder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset.
    return (home && *home ? fs::path(home) / "KVT-PDF" : fs::path("KVT-PDF")).string();
}

bool reserve_new_file(const std::string& folder, const std::string& stem, std::string& path,
                      std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This test decides, not the result of the creation, so a folder that already existed passes
    // as well.
    if (!fs::is_directory(folder, ec)) {
        error = "cannot make the folder " + folder;
        return false;
    }
    for (int n = 1; n < 10000; ++n) {
        std::string name = stem + (n > 1 ? "-" + std::to_string(n) : "") + ".pdf";
        std::string candidate = (fs::path(folder) / name).string();
        // "x": fails when the file exists, so two jobs at once never share a name.
        if (std::FILE* f = std::fopen(candidate.c_str(), "wbx")) {
            std::fclose(f);
            path = candidate;
            return true;
        }
        // The open failed though no such file exists, so the folder itself refuses it and further
        // numbers would not help.
        if (!fs::exists(candidate, ec)) {
            error = "cannot write in the folder " + folder;
            return false;
        }
    }
    error = "no free file name in " + folder;
    return false;
}

std::string print_job_stem() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // localtime answers a pointer to shared storage, hence the copy; a null answer leaves the
    // zeroed fields.
    std::tm local{};
    if (std::tm* t = std::localtime(&now)) local = *t;
    char text[32];
    std::strftime(text, sizeof text, "print-%Y%m%d-%H%M%S", &local);
    return text;
}

// The temporary file lies beside the final one, so the rename stays within one folder. final_ is
// declared first and is therefore ready when temp_ is built from it.
output_file::output_file(std::string final_path)
    : final_(std::move(final_path)), temp_(final_ + ".part") {}

output_file::~output_file() {
    // A failed commit leaves committed_ false, so its file is removed too.
    if (committed_) return;
    std::error_code ec;
    fs::remove(temp_, ec);
}

bool output_file::commit(std::string& error) {
    std::error_code ec;
    // On POSIX this replaces an existing file, including the empty one made by reserve_new_file().
    fs::rename(temp_, final_, ec);
    if (ec) {
        error = "cannot write " + final_ + ": " + ec.message();
        return false;
    }
    committed_ = true;
    return true;
}

} // namespace pdf
