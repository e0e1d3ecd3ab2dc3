// DOS file services of the personality: drives mapped onto host folders, current drive and
// directories, DOS path translation, handles with DOS 3 open and sharing modes, attributes,
// find first/next, create-unique, byte-range locks, free space and the remote-drive test.
// Every call answers 0 or a DOS error number.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

enum dos_error : int {
    dos_ok = 0,
    err_invalid_function = 1,
    err_file_not_found = 2,
    err_path_not_found = 3,
    err_too_many_files = 4,
    err_access_denied = 5,
    err_invalid_handle = 6,
    err_insufficient_memory = 8,
    err_invalid_access = 12,
    err_invalid_format = 11, // a program file the host cannot run
    err_invalid_drive = 15,
    err_current_directory = 16,
    err_not_same_device = 17,
    err_no_more_files = 18,
    err_write_protect = 19,
    err_not_ready = 21,
    err_write_fault = 29,
    err_read_fault = 30,
    err_general_failure = 31,
    err_sharing_violation = 32,
    err_lock_violation = 33,
    err_disk_full = 39, // not a DOS 3 number: write of fewer bytes than asked is how DOS says it
    err_file_exists = 80,
};

// Open-mode byte (int 21h AH=3Dh): bits 0-2 access, bits 4-6 sharing, bit 7 no-inherit.
enum : uint8_t {
    open_read = 0x00,
    open_write = 0x01,
    open_read_write = 0x02,
    share_compat = 0x00,
    share_deny_all = 0x10,
    share_deny_write = 0x20,
    share_deny_read = 0x30,
    share_deny_none = 0x40,
};

// Attribute bits.
enum : uint8_t {
    attr_read_only = 0x01,
    attr_hidden = 0x02,
    attr_system = 0x04,
    attr_volume = 0x08,
    attr_directory = 0x10,
    attr_archive = 0x20,
};

// ---- drives and directories ------------------------------------------------------------
// Maps drive `letter` (A-Z) to a host folder; `remote` marks it as a network drive.
void map_drive(char letter, const std::string& host_folder, bool remote);
void unmap_all_drives();
bool drive_mapped(int drive); // 0 = A

int dos_get_drive();          // 0 = A
int dos_set_drive(int drive); // answers 0 or err_invalid_drive
// Current directory of `drive` (0 = default, 1 = A) as DOS function 47h: no drive, no
// leading backslash ("KVT\DATA", "" for the root). `buf` holds at least 64 bytes.
int dos_get_cwd(int drive, char* buf);
int dos_chdir(const char* path);
int dos_mkdir(const char* path);
int dos_rmdir(const char* path);

// Translates a DOS path to the host path it names (existing components found without
// regard to case, a missing last component in capitals). Fails with err_path_not_found
// for a path that leaves its drive's folder or whose directories do not exist, and with
// err_access_denied for a device name.
int host_path(const char* dos_path, std::string& out);

// Free bytes on `drive` (0 = default, 1 = A), capped at 2 GiB - 1; -1 for an unknown drive.
long dos_free_space(int drive);
// Tests: drive `letter` reports at most `bytes` free (below 0: its true free space).
void set_free_space_limit(char letter, long bytes);
// Int 21h AX=4409h: `remote` = 1 for a network drive, else 0.
int dos_is_remote(int drive, int& remote);

// ---- handles ---------------------------------------------------------------------------
// Handles 0-4 are the standard devices (CON in, CON out, CON err, AUX, PRN). A process has
// 20 handles, as DOS gives it. Sharing modes hold between every open of this system, in
// this process and others, also across NFS; the compatibility mode conflicts with every
// sharing mode, except that a read-only file opened for reading in it counts as deny-write.
// Device names open the device, also with create.
int dos_open(const char* path, uint8_t mode, int& handle);
int dos_create(const char* path, uint8_t attr, int& handle);     // truncates an existing file
int dos_create_new(const char* path, uint8_t attr, int& handle); // fails if it exists
// Creates a file with a unique name in the directory `path` (ending in "\"; a backslash is
// added after any other last character but ":", and "" is the current directory); the name
// is appended to `path`, which must have room for 13 more bytes (`cap` is its size).
int dos_create_unique(char* path, size_t cap, uint8_t attr, int& handle);
int dos_close(int handle);
int dos_read(int handle, void* buf, size_t n, size_t& got);
// Writes n bytes (n = 0 truncates the file at the current position). A full disk shows as
// `put` < n with the answer 0, as DOS shows it.
int dos_write(int handle, const void* buf, size_t n, size_t& put);
// whence 0 start, 1 current, 2 end.
int dos_seek(int handle, long offset, int whence, long& pos);
// Byte-range locks (5Ch): a range locked by another open cannot be locked (33), read or
// written (33) through any other open; unlock must name a range exactly as it was locked.
int dos_lock(int handle, uint32_t offset, uint32_t length);
int dos_unlock(int handle, uint32_t offset, uint32_t length);
// Int 21h AX=4400h/4401h: device information word (bit 7 set for a device) and raw mode.
int dos_device_info(int handle, uint16_t& info);
int dos_set_device_info(int handle, uint16_t info);
int dos_dup(int handle, int& copy);

// Delete and rename refuse a file that is open anywhere (5), as DOS with file sharing does.
int dos_delete(const char* path);
int dos_rename(const char* from, const char* to);
// Rename onto an existing file, which is replaced in one step (no moment without either):
// for saving a complete new file over an old one. The old `to` is refused as delete would
// refuse it (read-only, open anywhere, a directory). The new content is on disk first: when
// it cannot be synced, nothing is renamed (write fault, 29) and both files stay as they were.
// The folder is synced after the rename; once renamed, the answer is 0 whatever that sync
// answers (the replacement is made; a crash could at worst bring back the old file).
int dos_replace(const char* from, const char* to);
// Gives the file `from` a second name `to` on the same drive, so that it stays under both
// (a backup that never takes the file away from its own name). Refused like rename when
// `to` exists or either is no file. Where the host cannot link, `to` becomes a complete
// copy, written and synced, or is not made at all.
int dos_link(const char* from, const char* to);
// Tests: `sync` is called in place of the host's fsync (null: the host's again).
void set_host_sync(int (*sync)(int fd));
int dos_get_attr(const char* path, uint8_t& attr);
int dos_set_attr(const char* path, uint8_t attr);
// File date and time in DOS packed form.
int dos_get_file_time(int handle, uint16_t& date, uint16_t& time);

// ---- find first / next -----------------------------------------------------------------
// Entries come in DOS-name order; host names that are not 8.3 names are not seen. Hidden,
// system and directory entries only when `attr` asks for them, "." and ".." in directories
// other than the root, a device name as one entry of attribute 40h. No match is 18.
struct find_data {
    uint8_t attr = 0;
    uint16_t time = 0, date = 0;
    uint32_t size = 0;
    char name[13] = {}; // 8.3 in capitals
    // Search state, owned by the caller.
    std::string host_dir;
    std::string pattern; // 11-byte FCB form
    uint8_t search_attr = 0;
    long next_index = 0;
    bool dots = false; // "." and ".." lead the listing (not in a root)
};
int dos_find_first(const char* pattern, uint8_t attr, find_data& fd);
int dos_find_next(find_data& fd);
// DOS wildcard match of an 8.3 name against a pattern ("*.KVT", "A?C.*").
bool dos_wildcard_match(const char* pattern, const char* name);

// ---- C-library streams on DOS paths ----------------------------------------------------
// The C library of the programs: fopen-style modes "r", "w", "a", "r+", "w+", "a+", with
// "b" (binary) or "t"/nothing (text: CR LF on disk, LF in memory, Ctrl-Z ends reading;
// "a+" drops a Ctrl-Z that ends the file). Files are opened in compatibility mode. Streams
// are buffered; those on devices are written through at every call; every stream is
// flushed by dos_fflush(nullptr), before dos_exec and at exit.
struct dos_stream;
dos_stream* dos_fopen(const char* path, const char* mode); // null with errno_value() set
int dos_fclose(dos_stream* s);                             // 0 or EOF (-1)
size_t dos_fread(void* buf, size_t size, size_t count, dos_stream* s);
size_t dos_fwrite(const void* buf, size_t size, size_t count, dos_stream* s);
char* dos_fgets(char* buf, int n, dos_stream* s);
int dos_fputs(const char* text, dos_stream* s);
int dos_fgetc(dos_stream* s);
int dos_fputc(int c, dos_stream* s);
int dos_fseek(dos_stream* s, long offset, int whence);
long dos_ftell(dos_stream* s);
int dos_feof(dos_stream* s);
int dos_ferror(dos_stream* s);
int dos_fflush(dos_stream* s);
// The C-library error number of the last failing stream call: 2 (ENOENT), 13 (EACCES), ...
int errno_value();
void set_errno_value(int e); // the run-time library's "errno = 0"
// The C-library error number a DOS error becomes (2 and 3 -> 2 ENOENT, 4 -> 24 EMFILE,
// 5, 32 and 33 -> 13 EACCES, 39 -> 28 ENOSPC, 80 -> 17 EEXIST, ...), for callers that open
// by handle and test the C number.
int errno_from_dos_error(int dos_error);

// Closes every handle (the standard handles 0-4 are set up afresh) and unmaps every drive;
// for tests and for a process that starts over.
void reset_dos_files();

} // namespace plat
