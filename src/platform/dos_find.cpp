// Find first / next: DOS wildcard search of one directory, with the search state kept in
// the caller's find_data.
#include "platform/dos_files.h"

#include "platform/dos_internal.h"
#include "platform/dos_path.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace plat {
using namespace detail;

namespace {

struct listed {
    std::string dos;  // DOS name
    std::string host; // host entry name
};

// The directory's entries in DOS-name order, "." and ".." first when asked for; host names
// that are not 8.3 names are left out, and of two host names with one DOS name the first.
std::vector<listed> list_dir(const std::string& dir, bool dots) {
    std::vector<listed> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = dos_name_of_host(e->d_name);
            if (!n.empty()) out.push_back({n, e->d_name});
        }
        closedir(d);
    }
    std::sort(out.begin(), out.end(), [](const listed& a, const listed& b) {
        return a.dos != b.dos ? a.dos < b.dos : a.host < b.host;
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const listed& a, const listed& b) { return a.dos == b.dos; }),
              out.end());
    if (dots) {
        out.insert(out.begin(), listed{"..", ".."});
        out.insert(out.begin(), listed{".", "."});
    }
    return out;
}

void set_name(find_data& fd, const std::string& name) {
    std::memset(fd.name, 0, sizeof fd.name);
    std::memcpy(fd.name, name.data(), std::min(name.size(), sizeof fd.name - 1));
}

} // namespace

bool dos_wildcard_match(const char* pattern, const char* name) {
    char p[11], n[11];
    to_fcb(pattern, p);
    to_fcb(name, n);
    return fcb_match(p, n);
}

int dos_find_first(const char* pattern, uint8_t attr, find_data& fd) {
    fd.host_dir.clear();
    fd.next_index = 0;
    fd.search_attr = attr;
    dos_path p;
    if (int rc = parse_dos_path(pattern, path_wildcards, p)) return rc;
    if (p.parts.empty()) return err_no_more_files;
    std::string dir;
    bool need_dir = p.device.empty() || p.explicit_dir; // a bare device name needs no drive
    if (need_dir) {
        if (int rc = host_dir(p, p.parts.size() - 1, dir)) return rc;
    }
    if (!p.device.empty()) {
        // A device name finds the device, attribute 40h, stamped now.
        set_name(fd, p.device);
        fd.attr = 0x40;
        fd.size = 0;
        pack_dos_time(::time(nullptr), fd.date, fd.time);
        return dos_ok;
    }
    if (attr == attr_volume) return err_no_more_files; // no volume labels
    char fcb[11];
    to_fcb(p.parts.back(), fcb);
    fd.pattern.assign(fcb, 11);
    fd.dots = p.parts.size() > 1; // not in the root
    fd.host_dir = dir;
    return dos_find_next(fd);
}

int dos_find_next(find_data& fd) {
    if (fd.host_dir.empty() || fd.pattern.size() != 11) return err_no_more_files;
    std::vector<listed> entries = list_dir(fd.host_dir, fd.dots);
    for (size_t i = static_cast<size_t>(std::max(fd.next_index, 0L)); i < entries.size(); ++i) {
        char fcb[11];
        to_fcb(entries[i].dos, fcb);
        if (!fcb_match(fd.pattern.data(), fcb)) continue;
        struct stat st;
        if (stat((fd.host_dir + "/" + entries[i].host).c_str(), &st) != 0) continue;
        uint8_t a = attr_of_mode(st.st_mode);
        // Hidden, system and directory entries only when asked for.
        if (a & (attr_hidden | attr_system | attr_directory) & ~fd.search_attr) continue;
        fd.next_index = static_cast<long>(i + 1);
        fd.attr = a;
        fd.size = S_ISDIR(st.st_mode)
                      ? 0
                      : static_cast<uint32_t>(std::min<long long>(st.st_size, 0xFFFFFFFFLL));
        pack_dos_time(st.st_mtime, fd.date, fd.time);
        set_name(fd, entries[i].dos);
        return dos_ok;
    }
    fd.next_index = static_cast<long>(entries.size());
    fd.host_dir.clear();
    return err_no_more_files;
}

} // namespace plat
