// DOS operations on names: delete, rename, replace and link (with the syncs that make a
// replacement durable), and file attributes kept in host permission bits.
#include "platform/dos_files.h"

#include "platform/dos_internal.h"
#include "platform/dos_path.h"
#include "platform/host_io.h"
#include "platform/sharing.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
using namespace detail;

namespace {

// The host's fsync, or the one a test put in its place (which the fault switch also sees).
int host_sync(int fd) {
    if (!files().sync) return host_fsync(fd);
    if (int e = check_fault(io_op::fsync)) return errno = e, -1;
    return files().sync(fd);
}

// Whether the host file's content is on the disk.
bool sync_file(const std::string& path) {
    int fd = host_open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = host_sync(fd) == 0;
    ::close(fd);
    return ok;
}

// Whether the folder's entries are on the disk; a file system that cannot sync folders at
// all counts as done.
bool sync_folder(const std::string& dir) {
    int fd = host_open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = host_sync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return ok;
}

// `to` (which must not exist) made a complete, synced copy of `from`; nothing is left of it
// when that fails.
int copy_file(const std::string& from, const std::string& to) {
    int in = host_open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return dos_error_of_errno(errno, err_access_denied);
    struct stat st;
    int out = -1;
    if (fstat(in, &st) == 0)
        out = host_open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        int rc = dos_error_of_errno(errno, err_access_denied);
        ::close(in);
        return rc;
    }
    char buf[8192];
    bool ok = true;
    for (;;) {
        ssize_t got = host_read(in, buf, sizeof buf);
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t put = host_write(out, buf + done, static_cast<size_t>(got - done));
            ok = put > 0;
            if (ok) done += put;
        }
        if (!ok) break;
    }
    ok = ok && host_sync(out) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok) return dos_ok;
    ::unlink(to.c_str()); // not counted: the undoing of a copy
    return err_write_fault;
}

// Whether some open of this system holds the host file (a probe of its sharing markers).
bool in_use(const std::string& path) {
    int fd = host_open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
    if (host_unlink(t.path.c_str()) != 0) return dos_error_of_errno(errno, err_access_denied);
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
    if (host_rename(tf.path.c_str(), tt.path.c_str()) != 0)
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
    bool same_file = false;
    if (tt.exists) {
        struct stat st, sf;
        if (tt.is_dir || stat(tt.path.c_str(), &st) != 0) return err_access_denied;
        if (attr_of_mode(st.st_mode) & attr_read_only) return err_access_denied;
        if (in_use(tt.path)) return err_access_denied;
        same_file =
            stat(tf.path.c_str(), &sf) == 0 && sf.st_dev == st.st_dev && sf.st_ino == st.st_ino;
    }
    if (in_use(tf.path)) return err_access_denied;
    // Two names of one file (a backup linked again to a report it was linked to already):
    // the host's rename would keep both, so the first name goes and the second holds the file.
    if (same_file) {
        if (host_unlink(tf.path.c_str()) != 0) return dos_error_of_errno(errno, err_access_denied);
        sync_folder(tt.dir);
        return dos_ok;
    }
    // The new content reaches the disk before its name does, and the name change is made
    // durable in its folder, so that a crash leaves the old file or the new one.
    if (!sync_file(tf.path)) return err_write_fault;
    if (host_rename(tf.path.c_str(), tt.path.c_str()) != 0)
        return dos_error_of_errno(errno, err_access_denied);
    // Once renamed, the replacement is made: a caller told otherwise would write again and,
    // with a backup, make the backup of the new file. A folder that cannot be synced may
    // lose the rename in a crash, which leaves the old file: still one of the two.
    sync_folder(tt.dir);
    return dos_ok;
}

int dos_link(const char* from, const char* to) {
    dos_path pf, pt;
    host_target tf, tt;
    if (int rc = existing(from, pf, tf)) return rc;
    if (pf.parts.empty() || tf.is_dir) return err_access_denied;
    if (int rc = parse_dos_path(to, 0, pt)) return rc;
    if (pt.drive != pf.drive) return err_not_same_device;
    if (!pt.device.empty() || pt.parts.empty()) return err_access_denied;
    if (int rc = resolve(pt, tt)) return rc;
    if (tt.exists) return err_access_denied;
    if (host_link(tf.path.c_str(), tt.path.c_str()) == 0) return dos_ok;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV)
        return dos_error_of_errno(errno, err_access_denied);
    return copy_file(tf.path, tt.path);
}

void set_host_sync(int (*sync)(int fd)) {
    files().sync = sync;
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
