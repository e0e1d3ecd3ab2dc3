// qshel's session folder: made under TMPDIR with its owner record, removed at exit and from
// the handlers of every catchable ending signal (with async-signal-safe calls only), and the
// folders of owners that are gone cleared (with few calls for each folder of a crowded
// temporary directory).
#include "platform/session_folder.h"

#include "platform/internal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

constexpr char folder_prefix[] = "qshel-";
constexpr size_t folder_suffix = 6; // mkdtemp's XXXXXX
constexpr char owner_name[] = "owner";

struct session_folder_state {
    char path[4096] = {}; // kept as plain bytes for the signal handlers
    pid_t owner = 0;
    bool exit_registered = false;
};

session_folder_state& state() {
    static session_folder_state s;
    return s;
}

// Signals that end a process by default and can be caught.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,  SIGPIPE,   SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,  SIGVTALRM, SIGPROF,
                                  SIGIO,   SIGPWR,  SIGSYS,  SIGTRAP,  SIGSEGV,   SIGBUS,
                                  SIGABRT, SIGFPE,  SIGILL,  SIGSTKFLT};

std::string temp_base() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// Removes every entry of the folder `dir` and then the folder, with system calls only (no
// allocation), so that a signal handler may call it. Entries that are folders themselves are
// removed when empty. A file made in the folder meanwhile (by a program of the session that
// is still starting) is met by the next pass.
void remove_folder_raw(const char* dir) {
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) char buf[2048];
    for (int pass = 0; pass < 8; ++pass) {
        lseek(fd, 0, SEEK_SET);
        for (int chunk = 0; chunk < 64; ++chunk) {
            long n = syscall(SYS_getdents64, fd, buf, sizeof buf);
            if (n <= 0) break;
            // struct linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
            for (long at = 0; at + 19 < n;) {
                unsigned short len = 0;
                std::memcpy(&len, buf + at + 16, sizeof len);
                if (len == 0) break;
                const char* name = buf + at + 19;
                bool dots = name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
                if (!dots && unlinkat(fd, name, 0) != 0 && errno == EISDIR)
                    unlinkat(fd, name, AT_REMOVEDIR);
                at += len;
            }
        }
        if (rmdir(dir) == 0 || errno != ENOTEMPTY) break;
    }
    ::close(fd);
}

void ending_signal(int sig) {
    detail::remove_session_folder_at_signal();
    detail::display_emergency_restore();
    std::signal(sig, SIG_DFL);
    raise(sig);
}

// Catches every ending signal that is not ignored or handled already (an ignored SIGHUP,
// as nohup leaves it, stays ignored).
void catch_ending_signals() {
    for (int sig : ending_signals) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction sa {};
        sa.sa_handler = ending_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(sig, &sa, nullptr);
    }
}

// The start time of process `pid` (field 22 of /proc/PID/stat, in clock ticks since boot).
bool start_time_of(pid_t pid, unsigned long long& out) {
    char name[64];
    std::snprintf(name, sizeof name, "/proc/%d/stat", static_cast<int>(pid));
    int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[1024];
    ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return false;
    buf[n] = 0;
    // The command name (field 2) is in parentheses and may hold anything: count from the
    // last ")".
    const char* p = std::strrchr(buf, ')');
    if (!p) return false;
    ++p;
    for (int field = 3; field < 22; ++field) {
        p = std::strchr(p + 1, ' ');
        if (!p) return false;
    }
    char* end = nullptr;
    out = std::strtoull(p + 1, &end, 10);
    return end != p + 1;
}

bool write_owner_record(const std::string& folder) {
    unsigned long long start = 0;
    start_time_of(getpid(), start);
    char text[64];
    int len = std::snprintf(text, sizeof text, "%d %llu\n", static_cast<int>(getpid()), start);
    std::string path = folder + "/" + owner_name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::write(fd, text, static_cast<size_t>(len)) == len;
    return ::close(fd) == 0 && ok;
}

// Whether the owner named by the record in the folder `name` of the directory `dir` is gone;
// false when the record cannot be read (such a folder is not judged). The record is opened
// relative to the directory, the one call a folder without a record costs.
bool owner_gone(int dir, const char* name) {
    char path[sizeof folder_prefix + folder_suffix + sizeof owner_name + 1];
    std::snprintf(path, sizeof path, "%s/%s", name, owner_name);
    int fd = ::openat(dir, path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char text[64];
    ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return false;
    text[n] = 0;
    int pid = 0;
    unsigned long long start = 0;
    if (std::sscanf(text, "%d %llu", &pid, &start) != 2 || pid <= 0) return false;
    unsigned long long now = 0;
    if (start_time_of(pid, now)) return now != start; // a process, but perhaps another one
    return kill(pid, 0) != 0 && errno == ESRCH;
}

bool session_folder_name(const char* name) {
    size_t n = std::strlen(name);
    if (n != sizeof folder_prefix - 1 + folder_suffix) return false;
    if (std::strncmp(name, folder_prefix, sizeof folder_prefix - 1) != 0) return false;
    for (size_t i = sizeof folder_prefix - 1; i < n; ++i) {
        char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

std::string make_session_folder() {
    auto& s = state();
    std::string templ = temp_base() + "/" + folder_prefix + "XXXXXX";
    if (templ.size() >= sizeof s.path) return {};
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    std::string folder = buf.data();
    // The handlers know the folder before anything else is put into it.
    std::memcpy(s.path, folder.c_str(), folder.size() + 1);
    s.owner = getpid();
    catch_ending_signals();
    if (!s.exit_registered) {
        std::atexit(remove_session_folder);
        s.exit_registered = true;
    }
    if (!write_owner_record(folder)) {
        remove_session_folder();
        return {};
    }
    return folder;
}

void remove_session_folder() {
    auto& s = state();
    if (!s.path[0] || s.owner != getpid()) return;
    remove_folder_raw(s.path);
    s.path[0] = 0;
}

void detail::remove_session_folder_at_signal() {
    int saved = errno;
    remove_session_folder();
    errno = saved;
}

int remove_stale_session_folders() {
    std::string base = temp_base();
    DIR* d = opendir(base.c_str());
    if (!d) return 0;
    const int dir = dirfd(d);
    std::vector<std::string> stale;
    while (struct dirent* e = readdir(d)) {
        // Only names of session folders; entries the directory already calls something else
        // than a folder cost nothing more.
        if (!session_folder_name(e->d_name) || (e->d_type != DT_DIR && e->d_type != DT_UNKNOWN))
            continue;
        if (!owner_gone(dir, e->d_name)) continue;
        std::string folder = base + "/" + e->d_name;
        // A folder of this user, itself (not a link to one): looked at only for the few
        // whose owner is gone.
        struct stat st;
        if (folder == state().path || fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != getuid())
            continue;
        stale.push_back(folder);
    }
    closedir(d);
    for (const auto& f : stale) remove_folder_raw(f.c_str());
    return static_cast<int>(stale.size());
}

} // namespace plat
