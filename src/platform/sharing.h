// File sharing between opens of this system, in one process or many, on one machine or over
// NFS: DOS 3 access and deny modes as read locks on marker bytes far beyond any DOS file,
// and DOS byte-range locks, all with open-file-description locks (F_OFD_*), which belong to
// one open and are released when it closes.
#pragma once
#include <cstdint>

namespace plat::detail {

// Registers an open of `fd` with DOS access (open_read, open_write, open_read_write) and
// sharing mode (share_compat ... share_deny_none): answers 0, or err_sharing_violation when
// another open's mode forbids it (nothing is then held). `read_only_file`: the file has the
// read-only attribute (a compatibility-mode read of it counts as deny-write). Where the host
// has no locking, every open is allowed.
int share_open(int fd, int access, int share, bool read_only_file);
// Whether any open other than `fd`'s holds the file (delete and rename refuse such files).
bool share_in_use(int fd);

// DOS byte-range locks on behalf of one open: 0 or err_lock_violation.
int range_lock(int fd, bool writable, uint32_t offset, uint32_t length);
void range_unlock(int fd, uint32_t offset, uint32_t length);
// Whether another open has locked any byte of [offset, offset + length).
bool range_locked_by_other(int fd, uint64_t offset, uint64_t length);

} // namespace plat::detail
