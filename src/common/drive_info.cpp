// Drives: current drive, free space, the remote-drive question and the locking probe.
#include "common/drive_info.h"

#include "platform/dos_files.h"

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

int current_drive() {
    return plat::dos_get_drive();
}

void select_drive(int drive) {
    plat::dos_set_drive(drive);
}

int32_t free_disk_space(char letter) {
    letter = upper(letter);
    if (letter < 'A' || letter > 'Z') return -1;
    // DOS counts drives from 1 here (A = 1, C = 3), whereas current_drive counts from 0.
    long bytes = plat::dos_free_space(letter - 64);
    return bytes < 0 ? -1 : static_cast<int32_t>(bytes);
}

int is_network_drive(char letter) {
    if (dos_major_version < 3) return 0;
    int remote = 0;
    if (int rc = plat::dos_is_remote(upper(letter) - 64, remote)) return rc;
    return remote;
}

int locking_works(char letter) {
    if (dos_major_version < 3) return 0;
    // Without a backslash after the colon the path means the drive's current directory; the rest
    // of the array leaves room for the file name that DOS appends.
    char path[16] = {letter, ':', 0};
    int handle = -1;
    if (int rc = plat::dos_create_unique(path, sizeof path, 0, handle))
        return rc == plat::err_access_denied ? 1 : 0;
    int works = 0;
    if (plat::dos_lock(handle, 0, 1) == plat::dos_ok) {
        works = 1;
        // The order matters: the lock is released before the handle is closed, and the file is
        // closed before it is deleted.
        plat::dos_unlock(handle, 0, 1);
    }
    plat::dos_close(handle);
    plat::dos_delete(path);
    return works;
}

int shared_locking_drive(char letter) {
    // The probe creates a file, so it is skipped when is_network_drive answers 0.
    return is_network_drive(letter) && locking_works(letter);
}
