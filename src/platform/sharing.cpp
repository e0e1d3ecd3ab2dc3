// DOS sharing modes and byte-range locks on open-file-description locks.
//
// Every open takes read locks on marker bytes at 2^40 and above (DOS offsets are 32 bits, so
// no DOS lock or data ever reaches them) saying what it does and what it denies. A new open
// first takes its own markers and then looks for conflicting markers of every other open; of
// two opens racing, at worst both are refused, never both admitted. Read locks on markers
// never conflict with each other, so a probe with a write lock finds any other holder.
#include "platform/sharing.h"

#include "platform/dos_files.h"
#include "platform/host_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>

namespace plat::detail {
namespace {

constexpr off_t marker_base = off_t(1) << 40;
enum marker : int {
    m_read = 0,   // an open with read access
    m_write,      // an open with write access
    m_deny_read,  // an open that denies reading
    m_deny_write, // an open that denies writing
    m_compat,     // an open in compatibility mode
    m_shared,     // an open in one of the sharing modes
    marker_count
};

// Whether an open other than `fd`'s holds a lock on any byte of the range.
bool other_holds(int fd, off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    if (host_lock(fd, F_OFD_GETLK, &fl) != 0) return false; // no locking here: nothing known
    return fl.l_type != F_UNLCK;
}

bool marker_held(int fd, int m) {
    return other_holds(fd, marker_base + m, 1);
}

int set_lock(int fd, short type, off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    return host_lock(fd, F_OFD_SETLK, &fl) == 0 ? 0 : errno;
}

} // namespace

int share_open(int fd, int access, int share, bool read_only_file) {
    bool rd = access != open_write;
    bool wr = access != open_read;
    bool compat = share == share_compat;
    if (compat && read_only_file && !wr) {
        compat = false;
        share = share_deny_write;
    }
    bool deny_r = share == share_deny_all || share == share_deny_read;
    bool deny_w = share == share_deny_all || share == share_deny_write;

    bool mine[marker_count] = {rd, wr, deny_r, deny_w, compat, !compat};
    for (int m = 0; m < marker_count; ++m) {
        if (!mine[m]) continue;
        int e = set_lock(fd, F_RDLCK, marker_base + m, 1);
        // A descriptor without read access, or a host without locks: no sharing to enforce.
        if (e == EBADF || e == ENOLCK || e == EINVAL || e == EOPNOTSUPP) {
            set_lock(fd, F_UNLCK, marker_base, marker_count);
            return dos_ok;
        }
    }
    bool conflict = (compat && marker_held(fd, m_shared)) ||
                    (!compat && marker_held(fd, m_compat)) ||
                    (rd && marker_held(fd, m_deny_read)) || (wr && marker_held(fd, m_deny_write)) ||
                    (deny_r && marker_held(fd, m_read)) || (deny_w && marker_held(fd, m_write));
    if (conflict) {
        set_lock(fd, F_UNLCK, marker_base, marker_count);
        return err_sharing_violation;
    }
    return dos_ok;
}

bool share_in_use(int fd) {
    return other_holds(fd, marker_base, marker_count);
}

int range_lock(int fd, bool writable, uint32_t offset, uint32_t length) {
    if (length == 0) return dos_ok;
    if (writable) {
        int e = set_lock(fd, F_WRLCK, offset, length);
        if (e == EAGAIN || e == EACCES) return err_lock_violation;
        return dos_ok; // a host without locks: nothing to hold
    }
    // A descriptor open only for reading can hold only a read lock; refuse it first when
    // another open holds any lock on the range, as an exclusive DOS lock would be refused.
    if (range_locked_by_other(fd, offset, length)) return err_lock_violation;
    int e = set_lock(fd, F_RDLCK, offset, length);
    return (e == EAGAIN || e == EACCES) ? err_lock_violation : dos_ok;
}

void range_unlock(int fd, uint32_t offset, uint32_t length) {
    if (length) set_lock(fd, F_UNLCK, offset, length);
}

bool range_locked_by_other(int fd, uint64_t offset, uint64_t length) {
    if (length == 0) return false;
    return other_holds(fd, static_cast<off_t>(offset), static_cast<off_t>(length));
}

} // namespace plat::detail
