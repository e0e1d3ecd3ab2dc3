// The extract dialog on the screen: the window's box, the prompt line at row 12 answered in
// prompt mode, the error line at row 13, and the checks on the other report's name (it must
// be there, be no device, and not be the report being edited).
#include "extract/extract_dialog.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "extract/extract_hooks.h"
#include "form/report_file.h"
#include "platform/devices.h"
#include "platform/dos_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int prompt_row = 12, error_row = 13, prompt_col = 13;
// The inside of extract_rect, whose borders stand at columns 11 and 67; moving the window means
// changing these two as well.
constexpr int clear_left = 12, clear_right = 66;
constexpr int bad_colour = colour_dialog;

// Where the last part of a path starts.
size_t last_part(const char* s) {
    // A colon counts only as the second character, after a drive letter: "c:jones" gives 2,
    // "c:\rep\jones" gives 7, and a bare name gives 0.
    size_t at = 0;
    for (size_t i = 0; s[i]; ++i)
        if (s[i] == '\\' || s[i] == '/' || (s[i] == ':' && i == 1)) at = i + 1;
    return at;
}

bool file_there(const char* path) {
    uint8_t attr = 0;
    return !plat::is_device_name(path + last_part(path)) &&
           plat::dos_get_attr(path, attr) == plat::dos_ok && !(attr & plat::attr_directory);
}

// Whether `path` names the report being edited (its file on disk).
bool the_edited_report(const char* path) {
    const char* own = report().name[0] ? companion_path(companion::report, report().name) : nullptr;
    if (!own) return false;
    std::string a, b;
    const std::string own_copy = own;
    // Host paths are compared, not the names as given; when either conversion fails the two count
    // as different and the name is accepted.
    return plat::host_path(path, a) == plat::dos_ok &&
           plat::host_path(own_copy.c_str(), b) == plat::dos_ok && a == b;
}

void clear_prompt_rows() {
    for (int r = prompt_row; r <= error_row; ++r) {
        set_write_position(r, clear_left);
        repeat_char(clear_right - clear_left + 1, ' ', colour_background);
    }
}

// One answer: the prompt text at column 13, the answer field at `col`. Leading spaces go.
std::string answer(const char* text, int col, int width, bool clear_first) {
    if (clear_first) clear_prompt_rows();
    put_text(prompt_row, prompt_col, text, colour_highlight);
    put_text(24, 74, " TEXT ", colour_plain);
    char typed[64] = {};
    extract_hooks().prompt(prompt_row, col, width, typed, sizeof typed);
    set_write_position(24, 1);
    repeat_char(8, ' ', colour_background);
    // An answer of spaces alone ends up empty, which no caller asks about again.
    const char* p = typed;
    while (*p == ' ') ++p;
    return p;
}

void error_line(const char* text, int col) {
    put_text(error_row, col, text, bad_colour);
    beep();
    get_key();
    set_write_position(error_row, col);
    repeat_char(clear_right - col + 1, ' ', colour_background);
}

} // namespace

void show_extract_title() {
    draw_box(extract_rect.left, extract_rect.top, extract_rect.right, extract_rect.bottom,
             "Extract Section From Report", colour_background);
}

bool report_full_name(const char* typed, char (&path)[path_buffer_size]) {
    path[0] = 0;
    std::string name = typed;
    // The search starts at the last part, so a dot in a directory name survives: "c:\a.b\jones.x"
    // is cut to "c:\a.b\jones".
    const size_t dot = name.find('.', last_part(name.c_str()));
    if (dot != std::string::npos) name.erase(dot);
    char code[5];
    name += ".";
    name += form_code(code);
    const char* built = nullptr;
    if (name.find('\\') != std::string::npos) {
        built = name.c_str();
    } else if (name.size() >= 2 && name[1] == ':') {
        built = build_location_path(DATPATH, name.c_str() + 2);
        // The typed drive letter replaces the one in the shared path buffer. This counts on
        // build_location_path having built its result there, since `built` is what gets copied
        // below.
        if (built && built[0] && built[1] == ':') current_path()[0] = name[0];
    } else {
        built = build_location_path(DATPATH, name.c_str());
    }
    // A name that does not fit with its NUL is refused, because a cut one could name a different
    // file.
    if (!built || std::strlen(built) >= sizeof path) return false;
    std::snprintf(path, sizeof path, "%s", built);
    return true;
}

bool ask_report_name(char (&path)[path_buffer_size]) {
    for (bool first = true;; first = false) {
        const std::string typed = answer("Report Name:", 26, 40, !first);
        if (typed.empty()) return false;
        // The order matters: file_there may look at `path` only once report_full_name has filled
        // it. A name that is too long gets the same message as a missing file.
        if (!report_full_name(typed.c_str(), path) || !file_there(path)) {
            error_line("Error...File not found!", 28);
        } else if (the_edited_report(path)) {
            error_line("Error...Report Is Being Edited!", 24);
        } else {
            return true;
        }
    }
}

int ask_insert_append_replace() {
    for (;;) {
        const std::string a = answer("Insert/Append/Replace (I/A/R):", 44, 1, true);
        // extract_section takes a negative number as cancelled, tests for 2 and 1, and treats what
        // is left as insert, so the numbers must agree with it.
        if (a.empty()) return -1;
        switch (std::toupper(static_cast<unsigned char>(a[0]))) {
        case 'I': return 0;
        case 'A': return 1;
        case 'R': return 2;
        default: error_line("Error...Invalid Response!", 22);
        }
    }
}

bool ask_addendum_too() {
    for (;;) {
        const std::string a = answer("Extract Addendum with Section (Y/N):", 50, 1, true);
        // extract_page keeps this answer for the rest of the page, so an empty one skips the later
        // sections too.
        if (a.empty()) return false;
        switch (std::toupper(static_cast<unsigned char>(a[0]))) {
        case 'Y': return true;
        case 'N': return false;
        default: error_line("Error...Invalid Response!", 22);
        }
    }
}

void show_bad_report() {
    // The box is drawn again because extract_page restores the screen after its questions. It is
    // left standing here: the caller restores the screen, or answers true so that the page is
    // redrawn.
    show_extract_title();
    put_text(prompt_row, 22, "Error...Incompatible or Bad Report!", bad_colour);
    beep();
    get_key();
}

bool other_addendum_path(const char* report_path, char (&out)[path_buffer_size]) {
    out[0] = 0;
    const size_t len = std::strlen(report_path);
    if (len == 0 || len >= sizeof out) return false;
    std::snprintf(out, sizeof out, "%s", report_path);
    // Only the last character changes, so "jones.abc" becomes "jones.abA"; the length check above
    // keeps this index from falling before the start.
    out[len - 1] = 'A';
    if (file_there(out)) return true;
    // Where the data-entry program keeps addendum files: its name in ADDPATH.
    char name[path_buffer_size];
    if (companion_name(companion::addendum, report_path + last_part(report_path), name,
                       sizeof name)) {
        if (const char* p = build_location_path(ADDPATH, name)) {
            std::snprintf(out, sizeof out, "%s", p);
            if (file_there(out)) return true;
        }
    }
    // The second try may have left a path here that leads nowhere. On false the callers hand
    // load_addendum a null path, which selects the defaults.
    out[0] = 0;
    return false;
}
