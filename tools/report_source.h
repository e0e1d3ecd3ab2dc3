// The report source format of mkreport and its translation into a report: field values and
// addendum section texts read from text, put into the form's value buffers and the line pool,
// and saved with the programs' own report and addendum writers.
//
// Source format (UTF-8 text; docs/demo-data.md has the full description):
//
//   # A line that begins with '#' is a comment, anywhere in the file.
//   A-1-4 = 1234 Elm Street
//   B-1-2 = 1500
//   E-1-25 = "  kept as written, spaces and all  "
//   [SECTION C-1-3]
//   A paragraph over several source lines; they are joined with one space
//   and wrapped into the addendum's lines.
//
//   A blank line is an empty line of the addendum. A line that ends in a backslash
//   ends its paragraph there (the backslash is dropped), without an empty line.
//
// - Field lines come first: a field id of the form, "=", the value. Spaces around the value
//   are dropped unless it is written between double quotes. Each field at most once; a value
//   must fit the field's width, a NUMBER field takes a number (stored formatted, as the
//   data-entry program stores it after Enter), a CALC field and the totals the program keeps
//   (B-2-5, E-1-17, E-1-19, E-1-21) are computed and not given while their inputs are.
// - "[SECTION name]" starts the text of an addendum section (a name of the form's section
//   table); from the first one on, every line is section text up to the next header.
// - Characters are UTF-8 and must exist in code page 437. Errors are "file:line: message".
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace reportsrc {

// One "FIELD-ID = value" line: the id in capitals, the value in CP437.
struct field_entry {
    std::string id;
    std::string value;
    int line = 0;
};

// One "[SECTION name]" block: its paragraphs in CP437; an empty paragraph is an empty line.
struct section_entry {
    std::string name;
    int line = 0; // of its header
    std::vector<std::string> paragraphs;
};

struct report_source {
    std::vector<field_entry> fields;
    std::vector<section_entry> sections;
};

// Reads the source `text`; `file_name` only names it in errors. Answers false with
// "file:line: message" in `error` at the first fault.
bool parse_report_source(std::string_view text, const std::string& file_name, report_source& out,
                         std::string& error);

// The launcher block the tool runs with while it lives: the marker and identifier, the form
// code "KVT", zero text "0" for entry 0 (as the demo's configuration), and the locations
// DATPATH C:\DATA\, DEFPATH C:\DEF\ and ADDPATH C:\ADD\; host folder `drive_c` is drive C.
// Ending it removes the block and the drive and resets the form, report and pool state.
class tool_session {
  public:
    explicit tool_session(const std::filesystem::path& drive_c);
    ~tool_session();
    tool_session(const tool_session&) = delete;
    tool_session& operator=(const tool_session&) = delete;

  private:
    std::vector<uint8_t> block_;
};

// Makes the form's values those of a new report with the source's values: numbers formatted
// for their fields, then the totals computed as the editor's field actions compute them.
// Needs a tool_session.
void apply_values(const report_source& src);

// Fills the line pool's sections with the source's texts (other sections keep one empty
// line), every paragraph wrapped with the addendum's reflow and ended with the
// paragraph-end flag. Creates the pool. Answers false with "file:line: message" when the
// pool has too few lines. Needs a tool_session.
bool fill_sections(const report_source& src, const std::string& file_name, std::string& error);

// Writes report `report_name` (an 8.3 name such as "SAMPLE.KVT" or "DEFAULTS.KVT") and its
// addendum file with the programs' writers, in a tool_session on host folder `drive_c`:
// C:\DATA\ (C:\DEF\ for the DEFAULTS report) and C:\ADD\ (C:\DEF\). No addendum file is left
// when no section has text. Answers false with a message.
bool write_report(const report_source& src, const std::string& file_name,
                  const std::string& report_name, const std::filesystem::path& drive_c,
                  std::string& error);

// The host paths write_report uses under `drive_c` for the report and its addendum file.
std::filesystem::path report_host_path(const std::filesystem::path& drive_c,
                                       const std::string& report_name);
std::filesystem::path addendum_host_path(const std::filesystem::path& drive_c,
                                         const std::string& report_name);

} // namespace reportsrc
