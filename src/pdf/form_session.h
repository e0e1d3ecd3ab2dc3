// The setting in which kvtpdf reads a report as the data-entry program would: a launcher
// block of its own, the drives, a private screen, the form with the report's values, the
// custom page and the addendum sections in the line pool.
//
// Two ways to name the report:
// - Started by a program of a qshel session (QSHEL_BLOCK and QSHEL_CONFIG set): a report
//   name as the data-entry program takes it ("SMITH.KVT", looked for in DATPATH, DEFPATH for
//   the DEFAULTS report) or a DOS path ("C:\KVT\DATA\SMITH.KVT"). The session's launcher
//   block, drives and current directory are used; the block is a copy, and the screen is
//   private, so the session is left exactly as it was.
// - Otherwise a host path to the report file. Its addendum file is looked for beside it,
//   and the DEFAULTS report's beside it too, except when the report's folder has sibling
//   folders ADD or DEF (the layout of a KVT setup: DATA, ADD, DEF), which are then used; the
//   custom page's definition file is looked for in that setup folder. The launcher settings
//   (colours, zero texts, options) come from `config`, a qshel configuration, when given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pdf {

class form_session {
  public:
    form_session() = default;
    ~form_session();
    form_session(const form_session&) = delete;
    form_session& operator=(const form_session&) = delete;

    // Reads the report. Answers false with a message.
    bool open(const std::string& report, const std::string& config, std::string& error);

    // The report's name as the data-entry program shows it ("SAMPLE.KVT").
    const std::string& report_name() const { return name_; }
    // The attribute of the cleared screen (colour index 11): the screen's own background.
    uint8_t screen_attribute() const;
    // Translates an output name: a DOS path under a qshel session, else the host path itself.
    std::string host_output(const std::string& name) const;

  private:
    bool open_in_session(const std::string& report, std::string& error);
    bool open_on_host(const std::string& report, const std::string& config, std::string& error);
    // Reads the report at `dos_path`, or, when it is empty, the one the report name names.
    bool load(std::string dos_path, std::string& error);

    std::vector<uint8_t> block_;
    std::string name_;
    bool in_session_ = false;
    bool opened_ = false;
};

} // namespace pdf
