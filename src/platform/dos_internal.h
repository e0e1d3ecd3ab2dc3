// Shared state of the DOS file services: the drive table, the handle table with its open-file
// entries, the device channels behind device handles, and the host child-process helpers.
// Only the files, devices and process pieces of the personality include it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace plat {
struct dos_stream;
}

namespace plat::detail {

// A character device as a handle sees it.
struct device_channel {
    virtual ~device_channel() = default;
    virtual int write(const void* data, size_t n, size_t& put) = 0;
    virtual int read(void* data, size_t n, size_t& got) = 0;
    virtual uint16_t info() const = 0; // device information word (bit 7 set, bit 5 raw)
    bool raw = false;                  // raw mode (int 21h AX=4401h bit 5)
};

// Opens the device `name` ("CON", "PRN", "LPT1", ...: canonical, as device_of answers).
// `lazy`: the device map is looked up at the first transfer instead of now (the standard
// handles exist before the configuration is applied).
int open_device(const std::string& name, bool lazy, std::unique_ptr<device_channel>& out);

// One open of a file or device: what DOS keeps in its system file table. Handles made by
// dup share it, and with it the file position and the locks.
struct open_file {
    int fd = -1;                // host descriptor of a file (the position lives there)
    bool host_writable = false; // fd open for writing on the host (write locks possible)
    std::unique_ptr<device_channel> device;
    uint8_t access = 0; // open_read, open_write or open_read_write
    uint8_t drive = 0;  // 0 = A
    bool written = false;
    std::vector<std::pair<uint32_t, uint32_t>> locks; // byte ranges this open has locked

    open_file() = default;
    open_file(const open_file&) = delete;
    open_file& operator=(const open_file&) = delete;
    ~open_file();
};

inline constexpr int handle_count = 20; // DOS process handle table

struct drive_map {
    std::string host; // host folder, no trailing slash
    bool mapped = false;
    bool remote = false;
    long free_limit = -1; // tests: the most free space the drive reports (-1: no limit)
};

// State of the file services.
struct dos_files_state {
    drive_map drives[26];
    std::shared_ptr<open_file> handles[handle_count];
    bool standard_ready = false;      // handles 0-4 set up
    int last_errno = 0;               // errno_value()
    unsigned unique_counter = 0;      // varies the names create-unique tries
    std::vector<dos_stream*> streams; // open C-library streams, flushed at exit
    bool exit_flush = false;          // the flush at exit is registered
    int (*sync)(int fd) = nullptr;    // tests: in place of the host's fsync
};
dos_files_state& files();

// A handle's open file, or null for a handle that is not open.
open_file* handle_entry(int handle);
// Puts `f` into the lowest free handle; answers 0 or err_too_many_files.
int install_handle(std::shared_ptr<open_file> f, int& handle);

// Flushes and frees every open stream without closing handles (reset_dos_files).
void drop_all_streams();

// DOS error number for a host errno; `fallback` for those without an obvious one.
int dos_error_of_errno(int e, int fallback);

// Attributes of a host file from its mode: read-only = no owner write permission, hidden =
// the world-execute bit (as Samba's "map hidden"), directory as on the host, archive always
// set on files, system never.
uint8_t attr_of_mode(unsigned mode);
// The host mode that carries DOS attributes `attr` (read-only and hidden; the rest are not
// kept), starting from `mode`.
unsigned mode_with_attr(unsigned mode, uint8_t attr);
// DOS packed date and time of a host time stamp (local time; before 1980 reads as 1980-01-01).
void pack_dos_time(long long when, uint16_t& date, uint16_t& time);

// Starts `argv` as a child process: standard input from `stdin_fd` (-1 inherits ours), host
// working directory `host_cwd` (empty: ours), PATH searched when `search_path`. No shell is
// involved. Answers 0 or the errno that kept the program from starting.
int start_child(const std::vector<std::string>& argv, bool search_path, int stdin_fd,
                const std::string& host_cwd, pid_t& pid);
// Waits for the child; answers the DOS function 4Dh code: the exit code for a normal end,
// 100h + the signal number for a child ended by a signal.
int wait_child(pid_t pid);

} // namespace plat::detail
