// Paths of the run: build_path into the current path buffer, cut_at_dot and the companion
// file names of a report.
#include "common/paths.h"

#include "platform/dos_files.h"

#include <cstring>

namespace {

// Longest getcwd answer build_path reads ("C:\" and the directory).
constexpr size_t cwd_max = 78;

// The current directory as the C library's getcwd reports it: "C:\KVT\DATA", "C:\".
void get_cwd_text(char (&out)[cwd_max + 1]) {
    char dir[64] = {};
    if (plat::dos_get_cwd(0, dir) != plat::dos_ok) dir[0] = 0;
    out[0] = static_cast<char>('A' + plat::dos_get_drive());
    out[1] = ':';
    out[2] = '\\';
    size_t n = strnlen(dir, sizeof dir - 1);
    if (n > cwd_max - 3) n = cwd_max - 3;
    std::memcpy(out + 3, dir, n);
    out[3 + n] = 0;
}

// Appends `text` to `out` (holding `len` characters) when it fits `cap` with its NUL.
bool append(char* out, size_t& len, size_t cap, const char* text) {
    size_t n = strnlen(text, cap);
    if (len + n >= cap) return false;
    std::memcpy(out + len, text, n);
    len += n;
    out[len] = 0;
    return true;
}

// ".KVK" for letter 'K' with form code "KVT".
void companion_extension(char letter, char (&out)[7]) {
    char code[5];
    form_code(code);
    size_t n = std::strlen(code);
    out[0] = '.';
    std::memcpy(out + 1, code, n > 0 ? n - 1 : 0);
    out[n > 0 ? n : 1] = letter;
    out[n > 0 ? n + 1 : 2] = 0;
}

char extension_letter(companion kind) {
    switch (kind) {
    case companion::backup: return 'K';
    case companion::addendum: return 'A';
    case companion::document:
    case companion::scrap: return 'D';
    case companion::sketch: return 'P';
    default: return 0;
    }
}

// The companion's location for a report name, or -1 for the current directory.
int companion_location(companion kind, const char* report_name) {
    bool defaults = is_defaults_report(report_name);
    switch (kind) {
    case companion::report:
    case companion::backup: return report_location(report_name);
    case companion::addendum: return defaults ? DEFPATH : ADDPATH;
    case companion::sketch: return defaults ? DEFPATH : PIMPATH;
    case companion::document:
    case companion::scrap: return DOCPATH;
    case companion::review: return DATPATH;
    default: return -1;
    }
}

} // namespace

paths_state& paths() {
    static paths_state s;
    return s;
}

char* current_path() {
    return paths().current_path;
}

void reset_paths() {
    paths() = paths_state{};
}

char* build_path(const char* drive, const char* dir, const char* name) {
    char out[path_buffer_size] = {};
    size_t len = 0;
    char* result = current_path();
    result[0] = 0;

    // The drive ("0:" is the master location's; none is the current drive).
    const char* d = std::strcmp(drive, "0:") == 0 ? location_drive(MASPATH) : drive;
    if (*d == 0) {
        char cwd[cwd_max + 1];
        get_cwd_text(cwd);
        cwd[2] = 0;
        if (!append(out, len, sizeof out, cwd)) return nullptr;
    } else if (!append(out, len, sizeof out, d)) {
        return nullptr;
    }

    // The directory ("0:" as for the drive); an empty one is the current directory of the
    // path's drive.
    const char* p = std::strcmp(dir, "0:") == 0 ? location_dir(MASPATH) : dir;
    char cwd[cwd_max + 2];
    if (*p == 0) {
        int remembered = plat::dos_get_drive();
        char letter = out[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        // An unknown drive leaves the current one selected, whose directory is then read.
        plat::dos_set_drive(letter - 'A');
        char text[cwd_max + 1];
        get_cwd_text(text);
        plat::dos_set_drive(remembered);
        std::strcpy(cwd, text + 2);
        size_t n = std::strlen(cwd);
        if (n == 0 || cwd[n - 1] != '\\') std::strcpy(cwd + n, "\\");
        p = cwd;
    }

    // Directory and name; what does not fit the buffer is refused whole.
    if (!append(out, len, sizeof out, p) || !append(out, len, sizeof out, name)) return nullptr;
    std::memcpy(result, out, len + 1);
    return result;
}

char* build_location_path(location_id k, const char* name) {
    return build_path(location_drive(k), location_dir(k), name);
}

char* cut_at_dot(char* text) {
    char* dot = std::strchr(text, '.');
    if (dot) *dot = 0;
    return dot;
}

char* form_code(char (&out)[5]) {
    return settings_text(ls::form_code, ls::form_code_size, out, sizeof out);
}

bool is_defaults_report(const char* report_name) {
    static const char defaults[] = "DEFAULTS";
    for (int i = 0; i < 8; ++i) {
        char c = report_name[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != defaults[i]) return false;
    }
    return true;
}

location_id report_location(const char* report_name) {
    return is_defaults_report(report_name) ? DEFPATH : DATPATH;
}

bool companion_name(companion kind, const char* base, char* out, size_t cap) {
    if (cap == 0) return false;
    char name[path_buffer_size + 8] = {};
    size_t len = 0;
    bool ok = true;
    switch (kind) {
    case companion::report: ok = append(name, len, sizeof name, base); break;
    case companion::backup:
    case companion::addendum:
    case companion::sketch: {
        char ext[7];
        companion_extension(extension_letter(kind), ext);
        ok = append(name, len, sizeof name, base);
        if (ok && cut_at_dot(name)) len = std::strlen(name);
        ok = ok && append(name, len, sizeof name, ext);
        break;
    }
    case companion::review:
        ok = append(name, len, sizeof name, base);
        if (ok && cut_at_dot(name)) len = std::strlen(name);
        ok = ok && append(name, len, sizeof name, ".$R$");
        break;
    case companion::document: {
        char ext[7];
        companion_extension('D', ext);
        ok = append(name, len, sizeof name, base) && append(name, len, sizeof name, ext);
        break;
    }
    case companion::scrap: {
        char ext[7];
        companion_extension('D', ext);
        ok = append(name, len, sizeof name, "SCRAP") && append(name, len, sizeof name, ext);
        break;
    }
    case companion::map_info: {
        char code[5];
        ok = append(name, len, sizeof name, form_code(code)) &&
             append(name, len, sizeof name, "_MAP.FMI");
        break;
    }
    case companion::help: ok = append(name, len, sizeof name, "FORM.HLP"); break;
    }
    if (!ok || len >= cap) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, name, len + 1);
    return true;
}

char* companion_path(companion kind, const char* report_name) {
    int where = companion_location(kind, report_name);
    char name[path_buffer_size];
    bool ok = true;
    if (kind == companion::backup || kind == companion::review) {
        // Formed from the report's full path, so a "." in a directory cuts there.
        char* path = build_location_path(static_cast<location_id>(where), report_name);
        char full[path_buffer_size];
        ok = path && (std::strcpy(full, path), companion_name(kind, full, name, sizeof name));
        current_path()[0] = 0;
        if (!ok) return nullptr;
        std::strcpy(current_path(), name);
        return current_path();
    }
    ok = companion_name(kind, report_name, name, sizeof name);
    current_path()[0] = 0;
    if (!ok) return nullptr;
    if (where < 0) {
        std::strcpy(current_path(), name);
        return current_path();
    }
    return build_location_path(static_cast<location_id>(where), name);
}
