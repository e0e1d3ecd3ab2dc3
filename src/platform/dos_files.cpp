// State of the DOS file services: the drive table and the handle table with its standard
// handles, and the translation between host, DOS and C-library error numbers.
#include "platform/dos_files.h"

#include "platform/dos_internal.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace detail {

// Keeps the process's DOS file state in one static and translates errors, attributes and times
// between DOS and the host. Handles are shared pointers to open files, so several can share one
// open, and the host descriptor is closed when the last reference goes. Looking up or installing a
// handle first sets up the standard handles, which happens once until reset_dos_files() clears the
// state.
open_file::~open_file() {
    if (fd >= 0) ::close(fd);
}

dos_files_state& files() {
    static dos_files_state s;
    return s;
}

namespace {

std::shared_ptr<open_file> standard_device(const char* name, uint8_t access) {
    auto f = std::make_shared<open_file>();
    f->access = access;
    // The lazy open starts nothing on the host, so a program that never prints creates no file and
    // runs no command. It cannot fail for the names used here, so its result is not checked.
    open_device(name, true, f->device);
    return f;
}

// Handles 0-2 share one open of CON, as DOS sets them up; 3 is AUX and 4 PRN.
void ensure_standard() {
    dos_files_state& st = files();
    // The flag decides, not the empty slots, so a standard handle the program has closed is not
    // opened again.
    if (st.standard_ready) return;
    st.standard_ready = true;
    auto con = standard_device("CON", open_read_write);
    st.handles[0] = st.handles[1] = st.handles[2] = con;
    st.handles[3] = standard_device("AUX", open_read_write);
    st.handles[4] = standard_device("PRN", open_write);
}

} // namespace

// Answers null for a number out of range or a closed handle. The table keeps ownership: the
// pointer is good only while some reference to the file remains.
open_file* handle_entry(int handle) {
    ensure_standard();
    if (handle < 0 || handle >= handle_count) return nullptr;
    return files().handles[handle].get();
}

// Takes the lowest free number, which is 5 while the standard handles are all open. When the table
// is full, `handle` is left alone and this call's reference to the file is dropped, closing it if
// it was the last.
int install_handle(std::shared_ptr<open_file> f, int& handle) {
    ensure_standard();
    for (int h = 0; h < handle_count; ++h) {
        if (!files().handles[h]) {
            files().handles[h] = std::move(f);
            handle = h;
            return dos_ok;
        }
    }
    return err_too_many_files;
}

// `fallback` is the answer for host errors without an entry here, such as ENOSPC, so each caller
// picks what suits its operation.
int dos_error_of_errno(int e, int fallback) {
    switch (e) {
    case ENOENT: return err_file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return err_path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY: return err_access_denied;
    case EROFS: return err_write_protect;
    case EMFILE:
    case ENFILE: return err_too_many_files;
    case EEXIST: return err_file_exists;
    case EBUSY:
    case ETXTBSY: return err_sharing_violation;
    case ENOMEM:
    case E2BIG: return err_insufficient_memory;
    case ENOEXEC: return err_invalid_format;
    case EXDEV: return err_not_same_device;
    case EBADF: return err_invalid_handle;
    case EIO: return err_general_failure;
    default: return fallback;
    }
}

uint8_t attr_of_mode(unsigned mode) {
    if (S_ISDIR(mode)) return attr_directory;
    uint8_t a = attr_archive;
    if (!(mode & S_IWUSR)) a |= attr_read_only;
    // The execute bit for others stands for the hidden attribute: 0644 gives archive alone, 0645
    // archive and hidden. Directories have returned before this, as their execute bits mean search
    // permission.
    if (mode & S_IXOTH) a |= attr_hidden;
    return a;
}

// The reverse of attr_of_mode for the read-only and hidden bits: 0644 with read-only becomes 0444,
// with hidden 0645. Clearing read-only gives back the owner's write bit alone, so 0444 becomes
// 0644. The mask drops the file type bits.
unsigned mode_with_attr(unsigned mode, uint8_t attr) {
    mode &= 07777;
    if (attr & attr_read_only)
        mode &= ~static_cast<unsigned>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (attr & attr_hidden)
        mode |= S_IXOTH;
    else
        mode &= ~static_cast<unsigned>(S_IXOTH);
    return mode;
}

void pack_dos_time(long long when, uint16_t& date, uint16_t& time) {
    time_t t = static_cast<time_t>(when);
    struct tm tm {};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80) {
        date = (1 << 5) | 1; // 1980-01-01
        time = 0;
        return;
    }
    // The year has seven bits counted from 1980, so later years stay at 2107.
    int year = std::min(tm.tm_year - 80, 127);
    date = static_cast<uint16_t>((year << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    // Seconds are kept in steps of two: 10:30:44 and 10:30:45 both pack to 0x53D6.
    time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

} // namespace detail

// Several DOS errors share one number, so a host error does not always survive the round trip:
// EROFS becomes err_write_protect and then 13, EACCES.
int errno_from_dos_error(int dos_error) {
    // The numbers of the DOS C library, which equal Linux's for these.
    switch (dos_error) {
    case dos_ok: return 0;
    case err_file_not_found:
    case err_path_not_found:
    case err_invalid_drive:
    case err_no_more_files: return 2;        // ENOENT
    case err_invalid_format: return 8;       // ENOEXEC
    case err_invalid_handle: return 9;       // EBADF
    case err_insufficient_memory: return 12; // ENOMEM
    case err_access_denied:
    case err_current_directory:
    case err_write_protect:
    case err_sharing_violation:
    case err_lock_violation: return 13;  // EACCES
    case err_file_exists: return 17;     // EEXIST
    case err_not_same_device: return 18; // EXDEV
    case err_too_many_files: return 24;  // EMFILE
    case err_disk_full: return 28;       // ENOSPC
    default: return 22;                  // EINVAL
    }
}

int errno_value() {
    return detail::files().last_errno;
}
void set_errno_value(int e) {
    detail::files().last_errno = e;
}

void reset_dos_files() {
    detail::dos_files_state& st = detail::files();
    detail::drop_all_streams();
    // Dropping the last reference closes the host file, and for a device mapped to a command also
    // waits for that command to end.
    for (auto& h : st.handles) h.reset();
    // Lets the next handle lookup or install set up fresh standard handles.
    st.standard_ready = false;
    for (auto& d : st.drives) d = detail::drive_map{};
    st.last_errno = 0;
    st.sync = nullptr;
}

} // namespace plat
