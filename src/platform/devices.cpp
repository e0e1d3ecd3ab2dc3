// DOS character devices: the device names, the device map set by the configuration, and the
// channels behind device handles (console, host file, command input, nothing).
#include "platform/devices.h"

#include "platform/dos_files.h"
#include "platform/dos_internal.h"
#include "platform/dos_path.h"
#include "platform/host_io.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/video.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

// Gives device handles something to read and write. A name is reduced to an index into one fixed
// table, and open_device builds a channel for it, one kind for the console and another for the
// rest. The map calls fill the entry at that index in a shared static, and a host channel looks
// its entry up when it starts: at the open or, for a lazy open, at the first write. Later changes
// to the map do not reach a channel that has started.
constexpr const char* device_names[] = {"CON", "PRN",  "LPT1", "LPT2", "LPT3",
                                        "AUX", "COM1", "COM2", "NUL"};
constexpr int device_total = sizeof device_names / sizeof device_names[0];
// These values are positions in device_names, so adding or moving a name there means changing them
// too.
enum { dev_con = 0, dev_prn = 1, dev_lpt1 = 2, dev_aux = 5, dev_com1 = 6, dev_nul = 8 };

struct device_entry {
    device_kind kind = device_kind::none;
    std::string target;             // host file
    std::vector<std::string> words; // command
};

// State of the device module.
struct devices_state {
    device_entry map[device_total];
    std::string console_pending; // cooked console input not yet handed out
    bool sigpipe_ignored = false;
};

devices_state& dev() {
    static devices_state s;
    return s;
}

int device_index(std::string_view name) {
    for (int i = 0; i < device_total; ++i)
        if (name == device_names[i]) return i;
    return -1;
}

// The mapping in force for a device: its own, else its DOS alias's.
const device_entry& mapping(int idx) {
    const device_entry* e = &dev().map[idx];
    if (e->kind != device_kind::none) return *e;
    // With only LPT1 mapped, PRN (1) has kind none and gets the entry at 2. The alias's entry is
    // returned as it stands, so two unmapped partners end with kind none instead of looking each
    // other up forever.
    int alias = idx == dev_prn    ? dev_lpt1
                : idx == dev_lpt1 ? dev_prn
                : idx == dev_aux  ? dev_com1
                : idx == dev_com1 ? dev_aux
                                  : -1;
    return alias >= 0 ? dev().map[alias] : *e;
}

// ---- console ------------------------------------------------------------------------------

// One line from the keyboard with echo, as DOS cooked input gives it: ending in CR LF.
void read_console_line(std::string& line) {
    for (;;) {
        uint16_t key = bios_read_key();
        char c = static_cast<char>(key & 0xFF);
        if (c == '\r') {
            console_write("\r\n", 2);
            line += "\r\n";
            return;
        }
        if (c == '\b') {
            if (!line.empty()) {
                line.pop_back();
                // The teletype's backspace only moves the cursor, so a blank overwrites the
                // character and a second backspace returns to its cell.
                console_write("\b \b", 3);
            }
            continue;
        }
        // With CR LF added, 126 characters make 128 bytes at most. Enter and backspace are tested
        // before this, so they still work on a full line; other keys are dropped without echo.
        if (c == 0 || line.size() >= 126) continue; // extended keys; the DOS buffer is full
        line += c;
        console_write(&c, 1);
    }
}

struct console_channel : detail::device_channel {
    int write(const void* data, size_t n, size_t& put) override {
        console_write(static_cast<const char*>(data), n);
        put = n;
        return dos_ok;
    }
    int read(void* data, size_t n, size_t& got) override {
        auto* out = static_cast<char*>(data);
        got = 0;
        if (n == 0) return dos_ok;
        // Shared by every console channel, so the rest of a line read through one handle can be
        // fetched through another.
        std::string& pending = dev().console_pending;
        if (raw) {
            // Key by key: an extended key is a 0 byte and then its scan code.
            while (got < n) {
                if (!pending.empty()) {
                    out[got++] = pending[0];
                    pending.erase(0, 1);
                    continue;
                }
                // Another key is read only while nothing has been delivered, so a 10-byte request
                // returns after one key with 1 byte, or 2 for an extended key.
                if (got > 0) break;
                uint16_t key = bios_read_key();
                pending += static_cast<char>(key & 0xFF);
                // A key of 0x3B00 queues 0x00 and 0x3B. A one-byte read returns the 0 and leaves
                // 0x3B pending for the next read.
                if ((key & 0xFF) == 0) pending += static_cast<char>(key >> 8);
            }
            return dos_ok;
        }
        // A new line is read only once the last one is used up: after "HELLO" and Enter, a 5-byte
        // read leaves CR LF for the next call.
        if (pending.empty()) read_console_line(pending);
        got = std::min(n, pending.size());
        pending.copy(out, got);
        pending.erase(0, got);
        return dos_ok;
    }
    // Bit 0x20 reports raw mode: 0x80D3 becomes 0x80F3.
    uint16_t info() const override { return 0x80D3 | (raw ? 0x20 : 0); }
};

// ---- host file, command input, or nothing ---------------------------------------------------

struct host_channel : detail::device_channel {
    int index;
    bool started = false;
    int fd = -1; // host file or the write end of the command's input pipe
    pid_t pid = -1;

    explicit host_channel(int idx) : index(idx) {}
    ~host_channel() override {
        // The pipe must be closed before the wait: a command reading to the end of its input would
        // otherwise never finish, and the wait would not return.
        if (fd >= 0) ::close(fd);
        if (pid > 0) detail::wait_child(pid);
    }

    int start() {
        started = true;
        // NUL, like an unmapped device further down, succeeds with fd still -1, which write()
        // takes as nothing behind the device.
        if (index == dev_nul) return dos_ok;
        const device_entry& e = mapping(index);
        if (e.kind == device_kind::file) {
            // O_APPEND puts each write at the file's current end, even when several handles have
            // the same file open.
            fd = detail::host_open(e.target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                                   0666);
            if (fd < 0) return detail::dos_error_of_errno(errno, err_access_denied);
        } else if (e.kind == device_kind::command) {
            const std::vector<std::string>& words = e.words;
            if (words.empty()) return err_file_not_found;
            int p[2];
            // Close-on-exec keeps the write end out of commands started later; a copy held there
            // would delay this command's end of input.
            if (pipe2(p, O_CLOEXEC) != 0) return err_too_many_files;
            // A command that ends early must not end us: writes then fail with EPIPE.
            if (!dev().sigpipe_ignored) {
                std::signal(SIGPIPE, SIG_IGN);
                dev().sigpipe_ignored = true;
            }
            int err = detail::start_child(words, true, p[0], "", pid);
            ::close(p[0]);
            if (err) {
                ::close(p[1]);
                // Both pipe ends are closed by now and fd was never set, so with pid at -1 the
                // destructor has nothing to close or wait for.
                pid = -1;
                return detail::dos_error_of_errno(err, err_file_not_found);
            }
            fd = p[1];
        }
        return dos_ok;
    }

    int write(const void* data, size_t n, size_t& put) override {
        put = 0;
        if (!started) {
            // For a lazily opened handle, a file or command that cannot be opened shows up here,
            // as the error of the first write.
            if (int rc = start()) return rc;
        }
        if (fd < 0) {
            put = n; // nothing behind the device
            return dos_ok;
        }
        const char* p = static_cast<const char*>(data);
        // A pipe may take only part of the data, so each round goes on from `put`, which stays
        // correct when an error ends the loop.
        while (put < n) {
            ssize_t w = detail::host_write(fd, p + put, n - put);
            if (w > 0) {
                put += static_cast<size_t>(w);
            } else if (w < 0 && errno == EINTR) {
                continue;
            } else if (w < 0 && errno == ENOSPC) {
                return dos_ok; // the short count says the disk is full
            } else {
                return err_write_fault;
            }
        }
        return dos_ok;
    }
    int read(void*, size_t, size_t& got) override {
        got = 0; // output devices read as end of file
        return dos_ok;
    }
    uint16_t info() const override {
        return (index == dev_nul ? 0x8084 : 0x80C0) | (raw ? 0x20 : 0);
    }
};

} // namespace

// Drops one trailing colon, then everything from the first dot, and upper-cases the rest:
// "lpt1.txt" gives "LPT1". Anything over four characters is turned away early, since no name in
// the table is longer. An empty answer means no device.
std::string detail::device_of(std::string_view comp) {
    if (!comp.empty() && comp.back() == ':') comp.remove_suffix(1);
    std::string base(comp.substr(0, comp.find('.')));
    if (base.size() > 4) return {};
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return device_index(base) >= 0 ? base : std::string{};
}

// The name must already be in the form device_of() returns, because the table lookup is
// case-sensitive. `out` is set only on success; a channel that fails to start is destroyed here.
int detail::open_device(const std::string& name, bool lazy, std::unique_ptr<device_channel>& out) {
    int idx = device_index(name);
    if (idx < 0) return err_file_not_found;
    if (idx == dev_con) {
        out = std::make_unique<console_channel>();
        return dos_ok;
    }
    auto ch = std::make_unique<host_channel>(idx);
    if (!lazy) {
        if (int rc = ch->start()) return rc;
    }
    out = std::move(ch);
    return dos_ok;
}

void map_device(const std::string& name, device_kind kind, const std::string& target) {
    int idx = device_index(detail::device_of(name));
    if (idx < 0 || idx == dev_con || idx == dev_nul) return;
    device_entry& e = dev().map[idx];
    // Clearing the entry first leaves no old target or words behind. With kind none it stays
    // empty, so the alias's mapping applies again.
    e = device_entry{};
    e.kind = kind;
    if (kind == device_kind::file) e.target = target;
    if (kind == device_kind::command) e.words = split_command_line(target);
}

void map_device_command(const std::string& name, const std::vector<std::string>& words) {
    int idx = device_index(detail::device_of(name));
    if (idx < 0 || idx == dev_con || idx == dev_nul) return;
    device_entry& e = dev().map[idx];
    e = device_entry{};
    e.kind = device_kind::command;
    e.words = words;
}

void unmap_all_devices() {
    for (auto& e : dev().map) e = device_entry{};
    dev().console_pending.clear();
}

bool is_device_name(const char* name) {
    std::string_view s(name);
    size_t cut = s.find_last_of("\\/");
    if (cut != std::string_view::npos) s.remove_prefix(cut + 1);
    // In "PRN:" the second character is 'R', so the name is kept whole and device_of() removes the
    // colon.
    if (s.size() > 2 && s[1] == ':') s.remove_prefix(2); // "C:PRN"
    return !detail::device_of(s).empty();
}

} // namespace plat
