// Drives as the programs see them: the current drive, free space, whether a drive is a
// network drive and whether byte-range locking works on it.
#pragma once
#include <cstdint>

// The personality answers as DOS 3.30, so the network features are always present; the
// checks for an older DOS are kept where the programs make them.
inline constexpr int dos_major_version = 3;

// DOS get current drive (0 = A) and select drive.
int current_drive();
void select_drive(int drive);

// Free bytes on drive `letter` (either case), or -1 for a letter outside A-Z or a drive
// DOS does not know.
int32_t free_disk_space(char letter);

// 1 for a remote drive, 0 for a local one (and under DOS before version 3), or the DOS
// error number when the question itself fails (an unknown drive: 15).
int is_network_drive(char letter);

// Whether a 1-byte lock can be taken on a file created in the drive's current directory;
// a drive whose directory refuses the file (access denied) counts as locking.
int locking_works(char letter);

// is_network_drive and locking_works.
int shared_locking_drive(char letter);
