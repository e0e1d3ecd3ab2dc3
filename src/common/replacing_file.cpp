// Whole-file replacement for saves: a uniquely named new file in the target's folder,
// written through a small buffer (no heap: a save may run when memory is exhausted), then
// renamed over the target in one step.
#include "common/replacing_file.h"

#include "platform/dos_files.h"

#include <cstring>

namespace {

// The folder part of a DOS path: up to its last backslash, or its drive; "" for none.
void folder_of(const char* path, char* out, size_t cap) {
    size_t end = 0;
    for (size_t i = 0; path[i]; ++i)
        if (path[i] == '\\' || path[i] == '/' || (path[i] == ':' && i == 1)) end = i + 1;
    if (end >= cap) end = cap - 1;
    std::memcpy(out, path, end);
    out[end] = 0;
}

} // namespace

replacing_file::~replacing_file() {
    if (!done_) abandon();
}

bool replacing_file::open(const char* path) {
    size_t n = strnlen(path, sizeof target_);
    if (n == sizeof target_) return false;
    std::memcpy(target_, path, n + 1);
    folder_of(path, temp_, path_buffer_size);
    if (plat::dos_create_unique(temp_, sizeof temp_, 0, handle_) != plat::dos_ok) {
        handle_ = -1;
        temp_[0] = 0;
        return false;
    }
    return true;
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

int replacing_file::finish(void (*before_replace)(const char*)) {
    if (handle_ < 0) return 1;
    flush();
    if (plat::dos_close(handle_) != plat::dos_ok) failed_ = true;
    handle_ = -1;
    if (failed_) {
        abandon();
        return 1;
    }
    // The new file keeps the hidden mark of the old one.
    uint8_t attr = 0;
    if (plat::dos_get_attr(target_, attr) == plat::dos_ok && (attr & plat::attr_hidden))
        plat::dos_set_attr(temp_, plat::attr_hidden);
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
