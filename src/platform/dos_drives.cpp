// Drives and directories: the drive map, the current drive and each drive's current
// directory (kept in the session region, so they outlast one program), directory creation
// and removal, host paths, free space and the remote-drive test.
#include "platform/dos_files.h"

#include "platform/dos_internal.h"
#include "platform/dos_path.h"
#include "platform/session.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace plat {
using detail::dos_path;
using detail::files;

namespace {

// Drive number of a call that takes 0 = default, 1 = A; -1 when it is not a mapped drive.
int drive_of(int drive) {
    // Callers count from 1, the table from 0: 3 becomes index 2, drive C. The range test comes
    // before the table is indexed, so negative or large numbers give -1.
    int d = drive == 0 ? session().current_drive : drive - 1;
    return d >= 0 && d < 26 && files().drives[d].mapped ? d : -1;
}

// Host file systems that are network shares (statfs magic numbers).
bool network_fs(const std::string& host) {
    struct statfs fs;
    // A folder that cannot be examined counts as local.
    if (statfs(host.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
        return true;
    default: return false;
    }
}

} // namespace

// Letters in either case are accepted and other characters ignored. An empty folder leaves the
// drive unmapped. The free space limit is not touched, so one set earlier stays in force.
void map_drive(char letter, const std::string& host_folder, bool remote) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return;
    detail::drive_map& d = files().drives[letter - 'A'];
    // Trailing slashes are cut, but a lone "/" is kept, since cutting it would turn the host root
    // into an unmapped drive.
    d.host = host_folder;
    while (d.host.size() > 1 && d.host.back() == '/') d.host.pop_back();
    d.mapped = !d.host.empty();
    d.remote = remote;
}

void unmap_all_drives() {
    for (auto& d : files().drives) d = detail::drive_map{};
}

// Counts from 0 = A, as dos_get_drive and dos_set_drive do, unlike the calls that go through
// drive_of().
bool drive_mapped(int drive) {
    return drive >= 0 && drive < 26 && files().drives[drive].mapped;
}

int dos_get_drive() {
    return session().current_drive;
}

int dos_set_drive(int drive) {
    if (!drive_mapped(drive)) return err_invalid_drive;
    session().current_drive = static_cast<uint8_t>(drive);
    return dos_ok;
}

// `buf` needs room for 64 bytes: up to 63 characters and the terminator. The leading backslash is
// left out, so "\DOS\BIN" is returned as "DOS\BIN" and the root as an empty string.
int dos_get_cwd(int drive, char* buf) {
    int d = drive_of(drive);
    if (d < 0) return err_invalid_drive;
    const char* cwd = session().cwd[d];
    size_t n = strnlen(cwd, dir_max - 1);
    size_t skip = n > 0 && cwd[0] == '\\' ? 1 : 0;
    size_t len = std::min<size_t>(n - skip, 63);
    std::memcpy(buf, cwd + skip, len);
    buf[len] = '\0';
    return dos_ok;
}

int dos_chdir(const char* path) {
    dos_path p;
    if (parse_dos_path(path, detail::path_directory, p)) return err_path_not_found;
    if (!p.device.empty()) return err_path_not_found;
    std::string host;
    // The host folder is checked before the session changes, so a failed call leaves the old
    // directory in place.
    if (int rc = host_dir(p, p.parts.size(), host)) return rc;
    std::string dir = p.dir_text(p.parts.size());
    // Only the directory of the path's own drive changes; the current drive stays as it was.
    std::memcpy(session().cwd[p.drive], dir.c_str(), dir.size() + 1);
    return dos_ok;
}

int dos_mkdir(const char* path) {
    dos_path p;
    if (parse_dos_path(path, detail::path_directory, p)) return err_path_not_found;
    if (!p.device.empty() || p.parts.empty()) return err_access_denied;
    detail::host_target t;
    if (int rc = resolve(p, t)) return rc;
    // An existing file or folder is caught here because mkdir's EEXIST would be translated to
    // err_file_exists instead of access denied.
    if (t.exists) return err_access_denied;
    if (mkdir(t.path.c_str(), 0777) != 0)
        return detail::dos_error_of_errno(errno, err_access_denied);
    return dos_ok;
}

int dos_rmdir(const char* path) {
    dos_path p;
    if (parse_dos_path(path, detail::path_directory, p)) return err_path_not_found;
    if (!p.device.empty()) return err_path_not_found;
    if (p.parts.empty()) return err_access_denied; // the root
    detail::host_target t;
    if (int rc = resolve(p, t)) return rc;
    if (!t.exists || !t.is_dir) return err_path_not_found;
    // Compares with the current directory of the path's drive, even if that is not the current
    // drive. It must precede rmdir, since the host would remove an empty folder in use as a
    // current directory.
    if (p.dir_text(p.parts.size()) == session().cwd[p.drive]) return err_current_directory;
    if (rmdir(t.path.c_str()) != 0) return detail::dos_error_of_errno(errno, err_access_denied);
    return dos_ok;
}

int host_path(const char* dos_path_text, std::string& out) {
    dos_path p;
    if (int rc = parse_dos_path(dos_path_text, 0, p)) return rc;
    detail::host_target t;
    if (!p.device.empty()) { // a device is no host file
        // A missing directory in front of the device name is reported first; the last part is the
        // device itself, hence the count less one.
        if (p.explicit_dir && host_dir(p, p.parts.size() - 1, t.dir)) return err_path_not_found;
        return err_access_denied;
    }
    // t.exists is not tested, so a path to a file yet to be created is answered too.
    if (int rc = resolve(p, t)) return rc;
    out = t.path;
    return dos_ok;
}

long dos_free_space(int drive) {
    int d = drive_of(drive);
    if (d < 0) return -1;
    struct statvfs vfs;
    if (statvfs(files().drives[d].host.c_str(), &vfs) != 0) return -1;
    // Widened before multiplying so that large disks do not overflow. The cap below turns 3 GB
    // free into 2147483647.
    unsigned long long free = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    long bytes = static_cast<long>(std::min<unsigned long long>(free, 0x7FFFFFFFULL));
    long limit = files().drives[d].free_limit;
    // A limit can only lower the figure: with 5000 bytes free, a limit of 1000 gives 1000 and one
    // of 9000 gives 5000. A limit of 0 reports a full disk, and a negative one means none.
    return limit >= 0 && limit < bytes ? limit : bytes;
}

void set_free_space_limit(char letter, long bytes) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return;
    files().drives[letter - 'A'].free_limit = bytes < 0 ? -1 : bytes;
}

int dos_is_remote(int drive, int& remote) {
    int d = drive_of(drive);
    if (d < 0) return err_invalid_drive;
    const detail::drive_map& dm = files().drives[d];
    // The host file system is queried only when the configuration has not already marked the drive
    // remote.
    remote = dm.remote || network_fs(dm.host) ? 1 : 0;
    return dos_ok;
}

} // namespace plat
