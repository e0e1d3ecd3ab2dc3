// Where kvtpdf puts its PDF files: the default folder, a new unused name for each print job,
// and writing through a temporary file so that a failed run never leaves half a PDF under
// the final name.
#pragma once
#include <string>

namespace pdf {

// $HOME/KVT-PDF (KVT-PDF in the current folder when HOME is not set).
std::string default_pdf_folder();

// Makes `folder` when missing and reserves in it a new file named `stem`.pdf, or `stem`-2.pdf,
// `stem`-3.pdf, ... when that exists (the reserved file is created empty). Answers false with
// a message.
bool reserve_new_file(const std::string& folder, const std::string& stem, std::string& path,
                      std::string& error);

// "print-YYYYMMDD-HHMMSS" of the local time now.
std::string print_job_stem();

// A file written under `final` + ".part" and renamed to `final` when done.
class output_file {
  public:
    explicit output_file(std::string final_path);
    ~output_file(); // removes the temporary file unless committed
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;

    const std::string& temp_path() const { return temp_; }
    // Puts the written file in its place. Answers false with a message.
    bool commit(std::string& error);

  private:
    std::string final_;
    std::string temp_;
    bool committed_ = false;
};

} // namespace pdf
