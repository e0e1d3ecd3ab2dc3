// Paths of the run: the one 80-byte current path buffer that build_path fills from a location
// entry, the cut of a name at its first ".", and the names of a report's companion files.
#pragma once
#include <cstddef>

#include "common/shell_interface.h"

inline constexpr int path_buffer_size = 80; // 79 characters and the NUL

struct paths_state {
    // Whoever builds a path uses it at once or copies it before the next build.
    char current_path[path_buffer_size] = {};
};

paths_state& paths();
// The current path buffer.
char* current_path();
// Tests: an empty buffer again.
void reset_paths();

// Writes drive + directory + name into the current path buffer and answers the buffer.
// A drive field "0:" means MASPATH's drive, an empty one the current drive; a directory field
// "0:" means MASPATH's directory, an empty one the current directory of the path's drive (with
// one backslash before the name, also at the root).
// A path that would not fit the 80-byte buffer is refused: the buffer is left empty (a path
// that no file has, so opening it fails as "not found") and the answer is null.
char* build_path(const char* drive, const char* dir, const char* name);
// build_path from location entry `k` of the launcher settings.
char* build_location_path(location_id k, const char* name);

// Ends `text` at its first "." and answers where it was, or null when there is none.
char* cut_at_dot(char* text);

// The form code of the launcher settings (settings offset 819, at most 4 bytes up to its NUL),
// copied into `out`; empty before the handshake.
char* form_code(char (&out)[5]);

// Whether a report name names the DEFAULTS report (its first 8 characters, any case).
bool is_defaults_report(const char* report_name);
// The report's location: DEFPATH for the DEFAULTS report, else DATPATH.
location_id report_location(const char* report_name);

// The files that belong to a report, one function with the kind. Extensions are the form
// code with its last letter replaced ("KVT" -> "KVK", "KVA", "KVD", "KVP").
enum class companion {
    report,   // the report name unchanged
    backup,   // report path cut at its first ".", then ".KVK"
    addendum, // report name cut at its first ".", then ".KVA"
    document, // a field's id, then ".KVD"
    scrap,    // "SCRAP.KVD"
    review,   // report path (always DATPATH) cut at its first ".", then ".$R$"
    sketch,   // report name cut at its first ".", then ".KVP"
    map_info, // "KVT_MAP.FMI", in the current directory
    help,     // "FORM.HLP", in the current directory
};

// The companion's name formed from `base` (a report name, a report path for backup and review,
// a field id for document; not read for scrap, map_info and help) into `out` (`cap` bytes).
// The cut at the first "." is of the whole text, also when that "." belongs to a directory.
// Answers false, with `out` empty, when the name would not fit.
bool companion_name(companion kind, const char* base, char* out, size_t cap);

// The full path of the companion of report `report_name` (for document: of field id
// `report_name`) in the current path buffer: report and backup in the report's location,
// addendum in ADDPATH and sketch in PIMPATH (both DEFPATH for the DEFAULTS report), document
// and scrap in DOCPATH, review in DATPATH, map_info and help as bare names (current
// directory). Null, with the buffer empty, when it would not fit.
char* companion_path(companion kind, const char* report_name);
