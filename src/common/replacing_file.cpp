// Whole-file replacement for saves: a new file named after the target in the target's
// folder, written through a small buffer (no heap: a save may run when memory is exhausted),
// then renamed over the target in one step, after the backup was linked to the old file (a
// second name that replaces the earlier backup in one step too).
#include "common/replacing_file.h"

#include "platform/dos_files.h"

#include <cstring>

bool replacement_name(const char* path, char* out, size_t cap) {
    size_t n = strnlen(path, cap);
    if (n == cap) {
        if (cap) out[0] = 0;
        return false;
    }
    size_t name = 0; // where the last part of the path starts
    for (size_t i = 0; i < n; ++i)
        if (path[i] == '\\' || path[i] == '/' || (path[i] == ':' && i == 1)) name = i + 1;
    const char* dot = std::strchr(path + name, '.');
    size_t need = n + 1 + (!dot ? 2 : dot[1] == 0 ? 1 : 0);
    if (need > cap) {
        if (cap) out[0] = 0;
        return false;
    }
    std::memcpy(out, path, n + 1);
    char* ext = dot ? out + (dot - path) + 1 : out + n;
    if (!dot)
        std::memcpy(ext, ".~", 3);
    else if (*ext == 0)
        std::memcpy(ext, "~", 2);
    else
        *ext = *ext == '~' ? '$' : '~';
    return true;
}

replacing_file::~replacing_file() {
    if (!done_) abandon();
}

bool replacing_file::open(const char* path) {
    size_t n = strnlen(path, sizeof target_);
    if (n == sizeof target_) return false;
    std::memcpy(target_, path, n + 1);
    failed_file_ = target_;
    if (!replacement_name(path, temp_, sizeof temp_)) return false;
    plat::dos_delete(temp_); // left by a save that never finished
    if (plat::dos_create_new(temp_, 0, handle_) != plat::dos_ok) {
        handle_ = -1;
        temp_[0] = 0;
        return false;
    }
    return true;
}

void replacing_file::keep_old_as(const char* backup) {
    size_t n = strnlen(backup, sizeof backup_);
    if (n == sizeof backup_) {
        failed_ = true; // a backup that cannot be named cannot be made
        return;
    }
    std::memcpy(backup_, backup, n + 1);
}

void replacing_file::put(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (n > 0 && !failed_) {
        size_t room = sizeof buf_ - used_;
        size_t k = n < room ? n : room;
        std::memcpy(buf_ + used_, p, k);
        used_ += k;
        p += k;
        n -= k;
        if (used_ == sizeof buf_) flush();
    }
}

void replacing_file::flush() {
    if (handle_ < 0) failed_ = true;
    size_t put = 0;
    // Fewer bytes than asked is how a full disk shows.
    if (!failed_ && used_ &&
        (plat::dos_write(handle_, buf_, used_, put) != plat::dos_ok || put != used_))
        failed_ = true;
    used_ = 0;
}

// The old file also under the backup's name, still under its own; true when there is no old
// file to keep. The second name is made beside the backup first and then takes the earlier
// backup's place in one step, so that a failure keeps the earlier backup.
bool replacing_file::make_backup() {
    uint8_t attr = 0;
    if (!backup_[0] || plat::dos_get_attr(target_, attr) != plat::dos_ok) return true;
    char link[sizeof backup_ + 2];
    failed_file_ = backup_;
    if (!replacement_name(backup_, link, sizeof link)) return false;
    plat::dos_delete(link); // left by a save that never finished
    if (plat::dos_link(target_, link) != plat::dos_ok) return false;
    if (plat::dos_replace(link, backup_) != plat::dos_ok) {
        plat::dos_delete(link);
        return false;
    }
    failed_file_ = target_;
    return true;
}

int replacing_file::finish(void (*before_replace)(const char*)) {
    if (handle_ < 0) return 1;
    flush();
    if (plat::dos_close(handle_) != plat::dos_ok) failed_ = true;
    handle_ = -1;
    if (failed_ || !make_backup()) {
        abandon();
        return 1;
    }
    // The new file keeps the hidden mark of the old one.
    uint8_t attr = 0;
    if (plat::dos_get_attr(target_, attr) == plat::dos_ok && (attr & plat::attr_hidden) &&
        plat::dos_set_attr(temp_, plat::attr_hidden) != plat::dos_ok) {
        abandon();
        return 1;
    }
    if (before_replace) before_replace(temp_);
    if (plat::dos_replace(temp_, target_) != plat::dos_ok) {
        abandon();
        return 1;
    }
    done_ = true;
    return 0;
}

void replacing_file::abandon() {
    if (handle_ >= 0) plat::dos_close(handle_);
    handle_ = -1;
    if (temp_[0]) plat::dos_delete(temp_);
    temp_[0] = 0;
    done_ = true;
}
