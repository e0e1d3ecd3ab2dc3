// DOS file handles: open with access and sharing modes, create, create-new, create-unique,
// read, write, seek, close, dup, byte-range locks, device information and file time.
#include "platform/dos_files.h"

#include "platform/dos_internal.h"
#include "platform/dos_path.h"
#include "platform/host_io.h"
#include "platform/sharing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
using namespace detail;

namespace {

bool free_handle_exists() {
    // Run before anything is opened or created, so that a full table answers 4 without leaving a
    // new file behind or emptying an old one. The handle itself is chosen later by install_handle.
    for (int h = 0; h < handle_count; ++h)
        if (!handle_entry(h)) return true;
    return false;
}

// Opens a device named by a path; the directories written before it must exist.
int open_device_path(const dos_path& p, uint8_t access, int& handle) {
    if (p.explicit_dir) {
        std::string dir;
        // Whatever host_dir answers, the caller sees 3: a missing directory in front of a device
        // name counts as a bad path.
        if (host_dir(p, p.parts.size() - 1, dir)) return err_path_not_found;
    }
    if (!free_handle_exists()) return err_too_many_files;
    auto f = std::make_shared<open_file>();
    f->access = access;
    // `false` has the device map looked up now, so a device that cannot be opened fails here and
    // not at its first transfer.
    if (int rc = open_device(p.device, false, f->device)) return rc;
    return install_handle(std::move(f), handle);
}

// Wraps a host descriptor in an open file after its sharing mode is admitted.
int admit(int fd, bool writable, uint8_t access, uint8_t share, bool read_only_file, int drive,
          std::shared_ptr<open_file>& out) {
    out = std::make_shared<open_file>();
    out->fd = fd; // closed with `out` from here on
    out->host_writable = writable;
    out->access = access;
    out->drive = static_cast<uint8_t>(drive);
    // On a nonzero answer `out` still owns the descriptor, so the caller only has to return:
    // dropping `out` closes the file.
    return share_open(fd, access, share, read_only_file);
}

// Opens an existing host file. The descriptor is opened for reading and writing whenever the
// host allows, so that locks of either kind can be taken; DOS access is checked above it.
int open_existing(const std::string& path, uint8_t access, uint8_t share, int drive,
                  std::shared_ptr<open_file>& out) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return dos_error_of_errno(errno, err_file_not_found);
    // Directories, pipes and other entries that are not regular files are refused with 5.
    if (!S_ISREG(st.st_mode)) return err_access_denied;
    bool read_only = !(st.st_mode & S_IWUSR);
    if (access != open_read && read_only) return err_access_denied;
    bool writable = true;
    // Even an open for reading asks for O_RDWR first. dos_write therefore has to test `access`
    // itself, since the descriptor would let the write through.
    int fd = host_open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // The host refused read and write together, so only what the caller needs is asked for. An
        // open for reading ends up with host_writable false, which dos_lock passes on to
        // range_lock.
        writable = access != open_read;
        fd = host_open(path.c_str(), (writable ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (fd < 0) return dos_error_of_errno(errno, err_access_denied);
    }
    return admit(fd, writable, access, share, read_only, drive, out);
}

// Tries an exclusive create when the name was not found, and otherwise opens the existing file and
// empties it. Both ways go through admit, and the handle is installed only after the attributes
// are set.
int create_file(const char* path, uint8_t attr, bool must_be_new, int& handle) {
    if (attr & (attr_volume | attr_directory)) return err_access_denied;
    dos_path p;
    if (int rc = parse_dos_path(path, 0, p)) return rc;
    if (!p.device.empty()) return open_device_path(p, open_read_write, handle);
    if (!free_handle_exists()) return err_too_many_files;
    host_target t;
    if (int rc = resolve(p, t)) return rc;
    if (p.parts.empty() || t.is_dir) return err_access_denied;
    std::shared_ptr<open_file> f;
    if (!t.exists) {
        int fd = host_open(t.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return dos_error_of_errno(errno, err_access_denied);
        if (fd >= 0) {
            if (int rc = admit(fd, true, open_read_write, share_compat, false, p.drive, f))
                return rc;
        } else {
            // Falls through to the branch below, so a file that appeared after resolve is treated
            // like one that was there before: 80 for create-new, opened and truncated for a plain
            // create.
            t.exists = true; // created meanwhile by someone else
        }
    }
    if (t.exists) {
        if (must_be_new) return err_file_exists;
        if (int rc = open_existing(t.path, open_read_write, share_compat, p.drive, f)) return rc;
        // Truncation must follow open_existing: a sharing conflict or a read-only file is then
        // refused with its contents intact.
        if (host_ftruncate(f->fd, 0) != 0) return dos_error_of_errno(errno, err_access_denied);
    }
    struct stat st;
    // The descriptor is already open for writing, so a file created with the read-only attribute
    // can still be filled through this handle; only later opens are refused.
    if (fstat(f->fd, &st) == 0) fchmod(f->fd, mode_with_attr(st.st_mode, attr));
    return install_handle(std::move(f), handle);
}

open_file* file_of(int handle) {
    return handle_entry(handle);
}

// The host descriptor holds the only copy of the position, so handles made by dos_dup move
// together. Negative when lseek fails.
off_t position(const open_file& f) {
    return lseek(f.fd, 0, SEEK_CUR);
}

} // namespace

int dos_open(const char* path, uint8_t mode, int& handle) {
    // Bit 7 (no-inherit) is masked out and has no effect here. Mode 42h gives access 2 and sharing
    // 40h; mode 03h or 50h is refused with 12.
    uint8_t access = mode & 0x07;
    uint8_t share = mode & 0x70;
    if (access > open_read_write || share > share_deny_none) return err_invalid_access;
    dos_path p;
    if (int rc = parse_dos_path(path, 0, p)) return rc;
    if (!p.device.empty()) return open_device_path(p, access, handle);
    if (!free_handle_exists()) return err_too_many_files;
    host_target t;
    if (int rc = resolve(p, t)) return rc;
    if (!t.exists) return err_file_not_found;
    if (t.is_dir) return err_access_denied;
    std::shared_ptr<open_file> f;
    if (int rc = open_existing(t.path, access, share, p.drive, f)) return rc;
    return install_handle(std::move(f), handle);
}

int dos_create(const char* path, uint8_t attr, int& handle) {
    return create_file(path, attr, false, handle);
}

int dos_create_new(const char* path, uint8_t attr, int& handle) {
    return create_file(path, attr, true, handle);
}

int dos_create_unique(char* path, size_t cap, uint8_t attr, int& handle) {
    size_t len = strnlen(path, cap);
    // No terminator within `cap` bytes.
    if (len == cap) return err_path_not_found;
    std::string prefix(path, len);
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/' && prefix.back() != ':')
        prefix += '\\';
    // Eight hex digits and the terminator: "C:\TMP\" has 7 characters and needs a `cap` of at
    // least 16.
    if (prefix.size() + 9 > cap) return err_path_not_found;
    unsigned& counter = files().unique_counter;
    unsigned seed = static_cast<unsigned>(time(nullptr)) ^ (static_cast<unsigned>(getpid()) << 16);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[9];
        // The counter lives in the shared state, so calls within the same second start from
        // different names. The arithmetic wraps in 32 bits, and as the multiplier is odd, the
        // attempts of one call never repeat a name.
        std::snprintf(name, sizeof name, "%08X", seed + 0x9E3779B9u * ++counter);
        std::string full = prefix + name;
        int rc = create_file(full.c_str(), attr, true, handle);
        // Only a name already taken leads to another attempt; any other error ends the search.
        // `path` is changed on success alone.
        if (rc == err_file_exists) continue;
        if (rc == dos_ok) std::memcpy(path, full.c_str(), full.size() + 1);
        return rc;
    }
    return err_access_denied;
}

int dos_close(int handle) {
    if (!file_of(handle)) return err_invalid_handle;
    // Drops this handle's share only. After dos_dup the file, its position and its locks last
    // until the final handle on it is closed.
    files().handles[handle].reset();
    return dos_ok;
}

int dos_read(int handle, void* buf, size_t n, size_t& got) {
    got = 0;
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    if (f->access == open_write) return err_access_denied;
    if (f->device) return f->device->read(buf, n, got);
    off_t pos = position(*f);
    // The whole requested range is tested, even where it runs past the end of the file.
    if (pos >= 0 && range_locked_by_other(f->fd, static_cast<uint64_t>(pos), n))
        return err_lock_violation;
    for (;;) {
        // One successful host read ends the call, so `got` may be below `n`, and is 0 at the end
        // of the file.
        ssize_t r = host_read(f->fd, buf, n);
        if (r >= 0) {
            got = static_cast<size_t>(r);
            return dos_ok;
        }
        if (errno != EINTR) return dos_error_of_errno(errno, err_read_fault);
    }
}

int dos_write(int handle, const void* buf, size_t n, size_t& put) {
    put = 0;
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    if (f->access == open_read) return err_access_denied;
    f->written = true;
    if (f->device) return f->device->write(buf, n, put);
    off_t pos = position(*f);
    if (pos < 0) return err_write_fault;
    // The file takes the current position as its size: at position 40 a file of 100 bytes is cut
    // to 40, at position 200 it grows to 200.
    if (n == 0) {
        if (host_ftruncate(f->fd, pos) != 0) return dos_error_of_errno(errno, err_write_fault);
        return dos_ok;
    }
    if (range_locked_by_other(f->fd, static_cast<uint64_t>(pos), n)) return err_lock_violation;
    const char* p = static_cast<const char*>(buf);
    // Continues after partial writes. If 1000 bytes are asked and the disk fills after 600, the
    // answer is 0 with `put` = 600.
    while (put < n) {
        ssize_t w = host_write(f->fd, p + put, n - put);
        if (w > 0) {
            put += static_cast<size_t>(w);
        } else if (w < 0 && errno == EINTR) {
            continue;
        } else if (w == 0 || errno == ENOSPC || errno == EFBIG || errno == EDQUOT) {
            return dos_ok; // fewer bytes than asked: how DOS says the disk is full
        } else {
            return dos_error_of_errno(errno, err_write_fault);
        }
    }
    return dos_ok;
}

int dos_seek(int handle, long offset, int whence, long& pos) {
    pos = 0;
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    if (whence < 0 || whence > 2) return err_invalid_function;
    // Devices have no position: any seek succeeds and answers 0.
    if (f->device) return dos_ok;
    static constexpr int host_whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    off_t r = lseek(f->fd, offset, host_whence[whence]);
    if (r < 0) return err_invalid_function;
    pos = static_cast<long>(r);
    return dos_ok;
}

int dos_lock(int handle, uint32_t offset, uint32_t length) {
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    if (f->device) return err_invalid_function;
    // Summed in 64 bits, because offset FFFFFFF0h with length 20h would wrap to 10h in 32 bits and
    // miss overlaps.
    uint64_t end = uint64_t(offset) + length;
    // Ranges this open already holds conflict too, also through a dup. With 100-149 locked, a lock
    // at 149 is refused and one at 150 is accepted.
    for (auto& [o, l] : f->locks)
        if (offset < uint64_t(o) + l && o < end) return err_lock_violation;
    if (int rc = range_lock(f->fd, f->host_writable, offset, length)) return rc;
    // Recorded only once range_lock has granted it; dos_unlock finds ranges through this list.
    // Empty ranges are not recorded.
    if (length) f->locks.emplace_back(offset, length);
    return dos_ok;
}

int dos_unlock(int handle, uint32_t offset, uint32_t length) {
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    if (f->device) return err_invalid_function;
    for (size_t i = 0; i < f->locks.size(); ++i) {
        if (f->locks[i].first == offset && f->locks[i].second == length) {
            range_unlock(f->fd, offset, length);
            f->locks.erase(f->locks.begin() + static_cast<long>(i));
            return dos_ok;
        }
    }
    // Parts of a range cannot be released: after locking 0-99, unlocking 0-49 answers 33. An empty
    // range was never recorded, so releasing it succeeds.
    return length == 0 ? dos_ok : err_lock_violation;
}

// A file on C: (drive 2) answers 42h before its first write and 02h afterwards.
int dos_device_info(int handle, uint16_t& info) {
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    // A file: its drive in bits 0-5, bit 6 set while it has not been written.
    info =
        f->device ? f->device->info() : static_cast<uint16_t>(f->drive | (f->written ? 0 : 0x40));
    return dos_ok;
}

int dos_set_device_info(int handle, uint16_t info) {
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    // Bit 5 alone is taken from `info`; for a file the call succeeds and changes nothing.
    if (f->device) f->device->raw = (info & 0x20) != 0;
    return dos_ok;
}

int dos_dup(int handle, int& copy) {
    if (!file_of(handle)) return err_invalid_handle;
    // Copies the shared pointer, so both handles share position, locks and the written flag.
    return install_handle(files().handles[handle], copy);
}

int dos_get_file_time(int handle, uint16_t& date, uint16_t& time) {
    open_file* f = file_of(handle);
    if (!f) return err_invalid_handle;
    struct stat st;
    // The current time stands for devices, and for a file whose fstat fails.
    long long when = ::time(nullptr);
    if (!f->device && fstat(f->fd, &st) == 0) when = st.st_mtime;
    pack_dos_time(when, date, time);
    return dos_ok;
}

} // namespace plat
