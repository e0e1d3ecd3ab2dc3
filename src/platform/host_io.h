// The host calls of the DOS file services, each passing the fault switch first: when it is
// off (always, outside tests), a call costs one predictable branch more than the plain call.
// Only the files, devices and sharing pieces of the personality include it.
#pragma once
#include "platform/faults.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace plat::detail {

struct fault_switch {
    bool armed = false;
};
extern fault_switch g_fault_switch;

// The slow path of an armed switch: counts the call and answers 0 to let it go ahead, or the
// errno it is to fail with (a crash does not come back). For a torn write, `torn_fd`,
// `torn_buf` and `torn_n` say what to put before the process ends.
int fault_for(io_op op, int torn_fd = -1, const void* torn_buf = nullptr, size_t torn_n = 0);

inline int check_fault(io_op op) {
    if (__builtin_expect(!g_fault_switch.armed, 1)) return 0;
    return fault_for(op);
}

// Each answers as its host call does: -1 with errno set on failure.
inline int host_open(const char* path, int flags, mode_t mode = 0) {
    if (int e = check_fault(io_op::open)) return errno = e, -1;
    return ::open(path, flags, mode);
}
inline ssize_t host_read(int fd, void* buf, size_t n) {
    if (int e = check_fault(io_op::read)) return errno = e, -1;
    return ::read(fd, buf, n);
}
inline ssize_t host_write(int fd, const void* buf, size_t n) {
    if (__builtin_expect(g_fault_switch.armed, 0))
        if (int e = fault_for(io_op::write, fd, buf, n)) return errno = e, -1;
    return ::write(fd, buf, n);
}
inline int host_ftruncate(int fd, off_t len) {
    if (int e = check_fault(io_op::write)) return errno = e, -1;
    return ::ftruncate(fd, len);
}
inline int host_fsync(int fd) {
    if (int e = check_fault(io_op::fsync)) return errno = e, -1;
    return ::fsync(fd);
}
inline int host_rename(const char* from, const char* to) {
    if (int e = check_fault(io_op::rename)) return errno = e, -1;
    return std::rename(from, to);
}
inline int host_unlink(const char* path) {
    if (int e = check_fault(io_op::unlink)) return errno = e, -1;
    return ::unlink(path);
}
inline int host_link(const char* from, const char* to) {
    if (int e = check_fault(io_op::link)) return errno = e, -1;
    return ::link(from, to);
}
// fcntl with a lock command (F_OFD_SETLK, F_OFD_GETLK).
inline int host_lock(int fd, int cmd, struct flock* fl) {
    if (int e = check_fault(io_op::lock)) return errno = e, -1;
    return ::fcntl(fd, cmd, fl);
}

} // namespace plat::detail
