// DOS path names: parsing into canonical form, 8.3 names, FCB wildcard matching, and the
// case-insensitive walk from a canonical path to the host folder of its drive.
#include "platform/dos_path.h"

#include "platform/dos_files.h"
#include "platform/dos_internal.h"
#include "platform/session.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace plat::detail {
namespace {

bool is_sep(char c) {
    return c == '\\' || c == '/';
}

// Characters DOS allows in a file name besides letters and digits.
bool name_char(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != '\0';
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_dir(const std::string& host) {
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string dos_path::dir_text(size_t n) const {
    std::string s;
    for (size_t i = 0; i < n && i < parts.size(); ++i) s += "\\" + parts[i];
    return s.empty() ? "\\" : s;
}

std::string dos_path::text() const {
    std::string s(1, static_cast<char>('A' + drive));
    s += ":" + dir_text(parts.size());
    return s;
}

bool canonical_name(std::string_view comp, bool wildcards, std::string& out) {
    size_t dot = comp.find('.');
    std::string_view base = comp.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : comp.substr(dot + 1);
    if (base.empty() || ext.find('.') != std::string_view::npos) return false;
    auto ok = [&](char c) { return name_char(c) || (wildcards && (c == '*' || c == '?')); };
    for (char c : base)
        if (!ok(c)) return false;
    for (char c : ext)
        if (!ok(c)) return false;
    out.clear();
    for (char c : base.substr(0, 8)) out += upper(c);
    if (!ext.empty()) {
        out += '.';
        for (char c : ext.substr(0, 3)) out += upper(c);
    }
    return true;
}

std::string dos_name_of_host(std::string_view host_name) {
    size_t dot = host_name.find('.');
    size_t base_len = dot == std::string_view::npos ? host_name.size() : dot;
    size_t ext_len = dot == std::string_view::npos ? 0 : host_name.size() - dot - 1;
    if (base_len == 0 || base_len > 8 || ext_len > 3) return {};
    if (dot != std::string_view::npos && ext_len == 0) return {}; // "NAME." is no host name
    std::string out;
    if (!canonical_name(host_name, false, out)) return {};
    if (!device_of(out).empty()) return {}; // DOS could never reach a file named like a device
    return out;
}

void to_fcb(std::string_view name, char fcb[11]) {
    std::memset(fcb, ' ', 11);
    if (name == "." || name == "..") {
        std::memcpy(fcb, name.data(), name.size());
        return;
    }
    size_t dot = name.find('.');
    auto fill = [&](std::string_view part, char* field, size_t width) {
        for (size_t i = 0; i < part.size() && i < width; ++i) {
            if (part[i] == '*') {
                std::memset(field + i, '?', width - i);
                return;
            }
            field[i] = upper(part[i]);
        }
    };
    fill(name.substr(0, dot), fcb, 8);
    if (dot != std::string_view::npos) fill(name.substr(dot + 1), fcb + 8, 3);
}

bool fcb_match(const char pattern[11], const char name[11]) {
    for (int i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

namespace {

// The drive: "X:" at the start of `p` (answered past it), else the current drive. False for a
// drive letter that is not one.
bool read_drive(const char*& p, dos_path& out) {
    if (p[0] && p[1] == ':') {
        char d = upper(p[0]);
        if (d < 'A' || d > 'Z') return false;
        out.drive = d - 'A';
        out.explicit_dir = true;
        p += 2;
    } else {
        const uint8_t current = session().current_drive;
        out.drive = current < 26 ? current : 2;
    }
    return true;
}

// Splits `text` at its separators into `comps` (empty pieces dropped); answers whether it
// held any separator.
bool split_at_separators(std::string_view text, std::vector<std::string_view>& comps) {
    bool separator = false;
    size_t i = 0;
    while (i < text.size()) {
        if (is_sep(text[i])) {
            separator = true;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && !is_sep(text[j])) ++j;
        comps.push_back(text.substr(i, j - i));
        i = j;
    }
    return separator;
}

// One component of the path onto `out`: "." stays, ".." goes up, a name in its canonical
// form (the last one possibly with wildcards or naming a device). Answers 0 or the error.
int add_component(std::string_view c, bool last, unsigned flags, dos_path& out) {
    if (c == ".") return dos_ok;
    if (c == "..") {
        if (out.parts.empty()) return err_path_not_found; // above the drive's root
        out.parts.pop_back();
        return dos_ok;
    }
    if (c.find_first_not_of('.') == std::string_view::npos) return err_path_not_found;
    bool wild = c.find_first_of("*?") != std::string_view::npos;
    std::string name;
    if (!canonical_name(c, last && wild, name)) {
        if (wild) return last ? err_file_not_found : err_path_not_found;
        // A second extension names no file; anything else is a bad character.
        size_t dot = c.find('.');
        bool two_dots = dot != std::string_view::npos && c.find('.', dot + 1) != c.npos;
        return last && two_dots ? err_file_not_found : err_path_not_found;
    }
    if (last && wild && !(flags & path_wildcards)) return err_file_not_found;
    if (last) {
        out.wild = wild;
        if (!wild) out.device = device_of(name);
    }
    out.parts.push_back(name);
    return dos_ok;
}

} // namespace

int parse_dos_path(const char* in, unsigned flags, dos_path& out) {
    out = dos_path{};
    size_t len = std::strlen(in);
    if (len == 0 || len > dos_input_max) return err_path_not_found;
    const char* p = in;
    if (!read_drive(p, out)) return err_path_not_found;
    if (is_sep(*p)) {
        out.explicit_dir = true;
    } else {
        // Relative: start from the drive's current directory, kept canonical.
        const char* cwd = session().cwd[out.drive];
        std::vector<std::string_view> dirs;
        split_at_separators(std::string_view(cwd, strnlen(cwd, dir_max)), dirs);
        for (std::string_view d : dirs) out.parts.emplace_back(d);
    }
    // The rest in components; a trailing ":" may follow a device name only.
    std::string_view rest(p);
    bool colon = false;
    if (!rest.empty() && rest.back() == ':') {
        colon = true;
        rest.remove_suffix(1);
    }
    std::vector<std::string_view> comps;
    if (split_at_separators(rest, comps)) out.explicit_dir = true;
    for (size_t k = 0; k < comps.size(); ++k)
        if (int rc = add_component(comps[k], k + 1 == comps.size(), flags, out)) return rc;
    if (colon && (comps.empty() || out.device.empty())) return err_path_not_found;
    if (!out.device.empty()) out.parts.back() = out.device; // "PRN.TXT" is the device PRN
    size_t dirs =
        (flags & path_directory) || out.parts.empty() ? out.parts.size() : out.parts.size() - 1;
    if (out.dir_text(dirs).size() > dos_dir_max) return err_path_not_found;
    return dos_ok;
}

std::string find_host_entry(const std::string& dir, const std::string& dos_name) {
    // The usual case first: the entry is spelt as DOS spells it.
    struct stat st;
    if (lstat((dir + "/" + dos_name).c_str(), &st) == 0) return dos_name;
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (dos_name_of_host(e->d_name) == dos_name) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

int host_dir(const dos_path& p, size_t n, std::string& out) {
    if (p.drive < 0 || p.drive >= 26) return err_path_not_found;
    const drive_map& dm = files().drives[p.drive];
    if (!dm.mapped) return err_path_not_found;
    out = dm.host;
    if (!is_dir(out)) return err_path_not_found;
    for (size_t i = 0; i < n && i < p.parts.size(); ++i) {
        std::string e = find_host_entry(out, p.parts[i]);
        if (e.empty()) return err_path_not_found;
        out += "/" + e;
        if (!is_dir(out)) return err_path_not_found;
    }
    return dos_ok;
}

int resolve(const dos_path& p, host_target& out) {
    out = host_target{};
    if (p.parts.empty()) {
        int rc = host_dir(p, 0, out.dir);
        if (rc) return rc;
        out.path = out.dir;
        out.exists = out.is_dir = true;
        return dos_ok;
    }
    int rc = host_dir(p, p.parts.size() - 1, out.dir);
    if (rc) return rc;
    const std::string& name = p.parts.back();
    std::string e = find_host_entry(out.dir, name);
    out.path = out.dir + "/" + (e.empty() ? name : e);
    struct stat st;
    if (!e.empty() && stat(out.path.c_str(), &st) == 0) {
        out.exists = true;
        out.is_dir = S_ISDIR(st.st_mode);
    }
    return dos_ok;
}

} // namespace plat::detail
