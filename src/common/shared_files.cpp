// Shared-file claims: the hidden attribute set and cleared under a deny-all open, so that
// stations on one network drive see each other's use of a file.
// The attribute changes while the deny-all open is held, and an open refused because another
// station has the file open is tried again, so two stations can never both claim a file.
#include "common/shared_files.h"

#include "common/drive_info.h"
#include "platform/dos_files.h"

namespace {

constexpr int c_enoent = 2;
constexpr int c_eacces = 13;
constexpr int open_tries = 10;

// What to do once the open step has run; `busy`: every try met another station's open.
enum class opened { yes, answer_0, answer_1, busy };

// Steps common to claim and release: the old-DOS and local-drive answers, then up to ten
// tries at a read-write open that denies other stations both reading and writing.
opened open_shared(const char* path, int& handle) {
    if (dos_major_version < 3) return opened::answer_1;
    if (!shared_locking_drive(path[0])) {
        uint8_t attr = 0;
        return plat::dos_get_attr(path, attr) == plat::dos_ok ? opened::answer_1 : opened::answer_0;
    }
    for (int attempt = 0; attempt < open_tries; ++attempt) {
        plat::set_errno_value(0);
        handle = -1;
        int rc = plat::dos_open(path, plat::open_read_write | plat::share_deny_all, handle);
        int e = rc ? plat::errno_from_dos_error(rc) : 0;
        if (rc) plat::set_errno_value(e);
        // Another station has the file open at this moment (claiming, reading or writing it):
        // that is no permission to take it, so try again.
        if (rc == plat::err_sharing_violation || rc == plat::err_lock_violation) continue;
        if (rc && e == c_eacces) return opened::answer_1;
        if (rc == plat::dos_ok) return opened::yes;
        if (e == c_enoent) return opened::answer_0;
    }
    return opened::busy;
}

// With the file open: reads its attributes and answers whether that went well.
bool read_attr(const char* path, uint8_t& attr) {
    return plat::dos_get_attr(path, attr) == plat::dos_ok;
}

int set_attr_checked(const char* path, uint8_t attr) {
    return plat::dos_set_attr(path, attr) == plat::dos_ok ? 1 : 0;
}

// Sets the attributes while the deny-all open still keeps other stations out, then closes.
int set_attr_and_close(const char* path, int handle, uint8_t attr) {
    int done = set_attr_checked(path, attr);
    plat::dos_close(handle);
    return done;
}

} // namespace

int claim_shared_file(const char* path) {
    int handle = -1;
    switch (open_shared(path, handle)) {
    case opened::answer_0:
    case opened::busy: return 0;
    case opened::answer_1: return 1;
    case opened::yes: break;
    }
    uint8_t attr = 0;
    if (!read_attr(path, attr) || (attr & plat::attr_hidden)) { // hidden: another station's
        plat::dos_close(handle);
        return 0;
    }
    return set_attr_and_close(path, handle, attr | plat::attr_hidden);
}

int release_shared_file(const char* path) {
    int handle = -1;
    uint8_t attr = 0;
    switch (open_shared(path, handle)) {
    case opened::answer_0: return 0;
    case opened::answer_1: return 1;
    case opened::busy:
        // Only the holder releases: other stations keep opening the file to try their
        // claims, and a claim left in place would keep every one of them out for good.
        if (plat::dos_get_attr(path, attr) != plat::dos_ok) return 0;
        return set_attr_checked(path, static_cast<uint8_t>(attr & ~plat::attr_hidden));
    case opened::yes: break;
    }
    if (!read_attr(path, attr)) {
        plat::dos_close(handle);
        return 0;
    }
    return set_attr_and_close(path, handle, static_cast<uint8_t>(attr & ~plat::attr_hidden));
}
