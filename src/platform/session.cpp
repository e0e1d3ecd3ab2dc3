// The session region shared by the programs of one qshel session, and process start-up
// and exit on the personality.
#include "platform/session.h"

#include "platform/config.h"
#include "platform/faults.h"
#include "platform/internal.h"
#include "platform/launcher.h"
#include "platform/session_folder.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace plat {
namespace {

// Gives a process its session region, a shared mapping of a file or a private copy in static
// storage, and brackets its life between init() and exit_process(). All state sits in one
// function-local static, so session() can be called before init(). init() settles region,
// configuration and headless mode before it starts display and keyboard, which depend on them;
// exit_process() runs pending work and exit functions before stopping both. The signal handlers
// take a shorter way: session folder, terminal, then the signal's default action.
constexpr char session_magic[8] = {'Q', 'S', 'H', 'E', 'L', 'S', 'E', '1'};

struct session_module {
    session_region private_region{};
    // Null until a region is chosen; points at private_region or at a mapped file.
    session_region* region = nullptr;
    bool is_headless = false;
    void (*exit_fns[8])() = {};
    int exit_fn_count = 0;
    bool exiting = false;
    void (*idle_fn)() = nullptr; // when_first_idle's, until it has run
};

session_module& mod() {
    static session_module m;
    return m;
}

void init_region(session_region& r) {
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.magic, session_magic, sizeof r.magic);
    // Each cell is a character byte and an attribute byte, so 25 * 80 cells take 4000 bytes.
    for (int i = 0; i < video_bytes; i += 2) {
        r.video[i] = ' ';
        r.video[i + 1] = 0x07;
    }
    r.cursor_first = 6;
    r.cursor_last = 7;
    r.video_mode = 3;
    r.current_drive = 2; // C
    for (auto& d : r.cwd) std::strcpy(d, "\\");
}

// The mapping outlives the descriptor, so callers may close fd at once.
session_region* map_file(int fd) {
    void* p = mmap(nullptr, sizeof(session_region), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<session_region*>(p);
}

// Last registered runs first.
void run_exit_fns() {
    auto& m = mod();
    for (int i = m.exit_fn_count - 1; i >= 0; --i) m.exit_fns[i]();
}

void fatal_signal(int sig) {
    detail::remove_session_folder_at_signal();
    detail::display_emergency_restore();
    // With the default action back in place, raise() ends the process by the same signal, and its
    // parent sees that status.
    std::signal(sig, SIG_DFL);
    raise(sig);
}

void hangup_signal(int sig) {
    // SIGTERM and SIGHUP: restore the terminal and end as the signal would.
    detail::remove_session_folder_at_signal();
    detail::display_emergency_restore();
    std::signal(sig, SIG_DFL);
    raise(sig);
}

} // namespace

session_region& session() {
    auto& m = mod();
    if (!m.region) {
        init_region(m.private_region);
        m.region = &m.private_region;
    }
    return *m.region;
}

bool create_session_file(const char* path) {
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // O_TRUNC left the file empty, and touching mapped pages beyond its end would raise SIGBUS, so
    // it gets its full size before init_region() writes.
    if (ftruncate(fd, sizeof(session_region)) != 0) {
        close(fd);
        return false;
    }
    session_region* r = map_file(fd);
    close(fd);
    if (!r) return false;
    init_region(*r);
    mod().region = r;
    return true;
}

bool attach_session_file(const char* path) {
    int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat_guard {
        int fd;
        ~stat_guard() { close(fd); }
    } guard{fd};
    off_t len = lseek(fd, 0, SEEK_END);
    // A longer file is accepted; a shorter one could fault when read through the mapping.
    if (len < static_cast<off_t>(sizeof(session_region))) return false;
    session_region* r = map_file(fd);
    // The magic has no terminating NUL, hence memcmp over 8 bytes. The current region is replaced
    // only after this check, so a failed attach leaves it as it was.
    if (!r || std::memcmp(r->magic, session_magic, sizeof session_magic) != 0) {
        if (r) munmap(r, sizeof(session_region));
        return false;
    }
    mod().region = r;
    return true;
}

void reset_private_session() {
    auto& m = mod();
    init_region(m.private_region);
    m.region = &m.private_region;
}

bool headless() {
    return mod().is_headless;
}

void on_exit(void (*fn)()) {
    auto& m = mod();
    // A ninth function is silently dropped.
    if (m.exit_fn_count < 8) m.exit_fns[m.exit_fn_count++] = fn;
}

void when_first_idle(void (*fn)()) {
    mod().idle_fn = fn;
}

void detail::run_idle_work() {
    auto& m = mod();
    if (void (*fn)() = m.idle_fn) {
        m.idle_fn = nullptr; // once, even when it waits itself
        fn();
    }
}

void init() {
    auto& m = mod();
    arm_fault_from_environment();
    // An unset variable or a file that fails to attach leaves the process on whatever session()
    // gives, by default a private region.
    if (const char* st = std::getenv(env_state); !st || !attach_session_file(st)) session();
    bool esc_digits = false;
    if (const char* cfg_path = std::getenv(env_config); cfg_path && *cfg_path) {
        shell_config cfg;
        std::string error;
        if (active_config().path == cfg_path) { // qshel has read and applied it already
            esc_digits = active_config().esc_digits;
        } else if (read_config(cfg_path, cfg, error)) {
            apply_config(cfg);
            esc_digits = cfg.esc_digits;
        }
    }
    attach_launcher_block();
    const char* keys = std::getenv(env_keys);
    // An empty value counts as unset.
    m.is_headless = keys && *keys;
    if (!m.is_headless && session().video_mode != 7) {
        const char* nc = std::getenv("NO_COLOR");
        // Written into the region, so on a mapped file later programs of the session find mode 7
        // too.
        if (nc && *nc) session().video_mode = 7;
    }

    // Installed before the display starts, so a crash during start-up still restores the terminal.
    std::signal(SIGSEGV, fatal_signal);
    std::signal(SIGBUS, fatal_signal);
    std::signal(SIGABRT, fatal_signal);
    std::signal(SIGFPE, fatal_signal);
    std::signal(SIGILL, fatal_signal);
    std::signal(SIGTERM, hangup_signal);
    std::signal(SIGHUP, hangup_signal);

    detail::display_start(m.is_headless);
    detail::keyboard_start(m.is_headless, esc_digits);
}

void exit_process(int code) {
    auto& m = mod();
    // An exit function that itself calls exit_process() skips the clean-up already under way and
    // goes straight to std::exit.
    if (!m.exiting) {
        m.exiting = true;
        detail::run_idle_work();
        run_exit_fns();
        detail::keyboard_stop();
        detail::display_stop();
    }
    std::fflush(stdout);
    std::exit(code);
}

} // namespace plat
