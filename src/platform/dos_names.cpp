// DOS operations on names: delete, rename, and file attributes kept in host permission bits.
#include "platform/dos_files.h"

#include "platform/dos_internal.h"
#include "platform/dos_path.h"
#include "platform/sharing.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
using namespace detail;

namespace {

// Whether some open of this system holds the host file (a probe of its sharing markers).
bool in_use(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    bool used = share_in_use(fd);
    ::close(fd);
    return used;
}

// Parses and resolves a path that must name an existing file or directory.
int existing(const char* path, dos_path& p, host_target& t) {
    if (int rc = parse_dos_path(path, 0, p)) return rc;
    if (!p.device.empty()) return err_access_denied;
    if (int rc = resolve(p, t)) return rc;
    return t.exists ? dos_ok : err_file_not_found;
}

} // namespace

int dos_delete(const char* path) {
    dos_path p;
    host_target t;
    if (int rc = existing(path, p, t)) return rc;
    if (t.is_dir) return err_access_denied;
    struct stat st;
    if (stat(t.path.c_str(), &st) != 0) return dos_error_of_errno(errno, err_file_not_found);
    if (attr_of_mode(st.st_mode) & attr_read_only) return err_access_denied;
    if (in_use(t.path)) return err_access_denied;
    if (unlink(t.path.c_str()) != 0) return dos_error_of_errno(errno, err_access_denied);
    return dos_ok;
}

int dos_rename(const char* from, const char* to) {
    dos_path pf, pt;
    host_target tf, tt;
    if (int rc = existing(from, pf, tf)) return rc;
    if (pf.parts.empty()) return err_access_denied; // the root
    if (int rc = parse_dos_path(to, 0, pt)) return rc;
    if (pt.drive != pf.drive) return err_not_same_device;
    if (!pt.device.empty() || pt.parts.empty()) return err_access_denied;
    if (int rc = resolve(pt, tt)) return rc;
    if (tt.exists) return err_access_denied;
    if (tf.is_dir) {
        // A directory may change its name but not move to another directory.
        if (pf.dir_text(pf.parts.size() - 1) != pt.dir_text(pt.parts.size() - 1))
            return err_access_denied;
    } else if (in_use(tf.path)) {
        return err_access_denied;
    }
    if (std::rename(tf.path.c_str(), tt.path.c_str()) != 0)
        return dos_error_of_errno(errno, err_access_denied);
    return dos_ok;
}

int dos_replace(const char* from, const char* to) {
    dos_path pf, pt;
    host_target tf, tt;
    if (int rc = existing(from, pf, tf)) return rc;
    if (pf.parts.empty() || tf.is_dir) return err_access_denied;
    if (int rc = parse_dos_path(to, 0, pt)) return rc;
    if (pt.drive != pf.drive) return err_not_same_device;
    if (!pt.device.empty() || pt.parts.empty()) return err_access_denied;
    if (int rc = resolve(pt, tt)) return rc;
    if (tt.exists) {
        struct stat st;
        if (tt.is_dir || stat(tt.path.c_str(), &st) != 0) return err_access_denied;
        if (attr_of_mode(st.st_mode) & attr_read_only) return err_access_denied;
        if (in_use(tt.path)) return err_access_denied;
    }
    if (in_use(tf.path)) return err_access_denied;
    // The new content reaches the disk before its name does, and the name change is made
    // durable in its folder, so that a crash leaves the old file or the new one.
    int fd = ::open(tf.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (std::rename(tf.path.c_str(), tt.path.c_str()) != 0)
        return dos_error_of_errno(errno, err_access_denied);
    int dir = ::open(tt.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return dos_ok;
}

int dos_get_attr(const char* path, uint8_t& attr) {
    attr = 0;
    dos_path p;
    host_target t;
    if (int rc = existing(path, p, t)) return rc == err_access_denied ? err_file_not_found : rc;
    struct stat st;
    if (stat(t.path.c_str(), &st) != 0) return dos_error_of_errno(errno, err_file_not_found);
    attr = attr_of_mode(st.st_mode);
    return dos_ok;
}

int dos_set_attr(const char* path, uint8_t attr) {
    if (attr & (attr_volume | attr_directory)) return err_access_denied;
    dos_path p;
    host_target t;
    if (int rc = existing(path, p, t)) return rc == err_access_denied ? err_file_not_found : rc;
    if (t.is_dir) return dos_ok; // attributes of directories are not kept
    struct stat st;
    if (stat(t.path.c_str(), &st) != 0) return dos_error_of_errno(errno, err_file_not_found);
    if (chmod(t.path.c_str(), mode_with_attr(st.st_mode, attr)) != 0)
        return dos_error_of_errno(errno, err_access_denied);
    return dos_ok;
}

} // namespace plat
