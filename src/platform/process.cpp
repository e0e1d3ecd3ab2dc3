// Program execution: command tails split into words, the program search of COMMAND.COM,
// programs run as child processes (fork and exec, never a shell), the command interpreter,
// the environment and the DOS clock.
#include "platform/process.h"

#include "platform/dos_files.h"
#include "platform/dos_internal.h"
#include "platform/dos_path.h"
#include "platform/internal.h"
#include "platform/video.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat {
namespace detail {

int start_child(const std::vector<std::string>& argv, bool search_path, int stdin_fd,
                const std::string& host_cwd, pid_t& pid) {
    if (argv.empty() || argv[0].empty()) return ENOENT;
    std::vector<char*> av;
    for (const std::string& a : argv) av.push_back(const_cast<char*>(a.c_str()));
    av.push_back(nullptr);
    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return e;
    }
    if (child == 0) {
        ::close(report[0]);
        if (stdin_fd >= 0 && stdin_fd != 0) dup2(stdin_fd, 0);
        if (!host_cwd.empty() && chdir(host_cwd.c_str()) != 0) {
            // Stay where we are: the program is still worth running.
        }
        std::signal(SIGPIPE, SIG_DFL); // the device code ignores it; programs expect it
        if (search_path)
            execvp(av[0], av.data());
        else
            execv(av[0], av.data());
        int e = errno;
        ssize_t w = ::write(report[1], &e, sizeof e);
        (void)w;
        _exit(127);
    }
    ::close(report[1]);
    int e = 0;
    ssize_t r;
    do {
        r = ::read(report[0], &e, sizeof e);
    } while (r < 0 && errno == EINTR);
    ::close(report[0]);
    if (r == static_cast<ssize_t>(sizeof e)) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        return e ? e : ENOEXEC;
    }
    pid = child;
    return 0;
}

int wait_child(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 0;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 0x100 | WTERMSIG(status);
    return 0;
}

} // namespace detail

namespace {

// Host folder of the current directory of the current drive, or empty.
std::string current_host_dir() {
    detail::dos_path p;
    std::string dir;
    if (parse_dos_path(".", detail::path_directory, p) || detail::host_dir(p, p.parts.size(), dir))
        return {};
    return dir;
}

// The host file of a DOS program path, trying .COM, .EXE and .BAT without an extension.
bool find_in(const std::string& prefix, const std::string& name, std::string& host) {
    size_t cut = name.find_last_of("\\/:");
    bool has_ext = name.find('.', cut == std::string::npos ? 0 : cut + 1) != std::string::npos;
    static const char* const exts[] = {".COM", ".EXE", ".BAT"};
    for (int i = 0; i < (has_ext ? 1 : 3); ++i) {
        std::string dos = prefix + name + (has_ext ? "" : exts[i]);
        detail::dos_path p;
        detail::host_target t;
        if (parse_dos_path(dos.c_str(), 0, p) || !p.device.empty() || resolve(p, t)) continue;
        struct stat st;
        if (t.exists && !t.is_dir && stat(t.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            host = t.path;
            return true;
        }
    }
    return false;
}

int exec_error(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR: return err_file_not_found;
    case EACCES:
    case EPERM: return err_access_denied;
    case ENOEXEC: return err_invalid_format;
    default: return err_insufficient_memory; // cannot start it
    }
}

void ignore_signal(int) {}

// While a child has the terminal, the keys that make signals (Ctrl-C, Ctrl-\) and a hang-up
// sent to the process group are the child's: this program waits on. Caught rather than
// ignored, so that the child starts with the default actions. (A terminal that has really
// gone shows afterwards as the end of the keyboard's input.)
struct signals_held {
    static constexpr int held[] = {SIGINT, SIGQUIT, SIGHUP};
    struct sigaction old[3] = {};
    signals_held() {
        struct sigaction sa = {};
        sa.sa_handler = ignore_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int i = 0; i < 3; ++i) sigaction(held[i], &sa, &old[i]);
    }
    ~signals_held() {
        for (int i = 0; i < 3; ++i) sigaction(held[i], &old[i], nullptr);
    }
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;
};

int run(const std::vector<std::string>& argv, int& exit_code, child_terminal terminal) {
    dos_fflush(nullptr); // the child may read what the program has written
    bool lend = terminal == child_terminal::lend;
    std::optional<signals_held> held;
    if (lend) held.emplace();
    if (lend) detail::display_suspend();
    pid_t pid;
    int e = detail::start_child(argv, false, -1, current_host_dir(), pid);
    if (e == 0) {
        detail::run_idle_work(); // while the program starts
        exit_code = detail::wait_child(pid);
    }
    if (lend) detail::display_resume();
    invalidate_display(); // the child may have drawn on the terminal
    return e ? exec_error(e) : dos_ok;
}

// The host file of a DOS program path named exactly: no search, no extension added.
int find_exact(const std::string& dos_name, std::string& host) {
    detail::dos_path p;
    detail::host_target t;
    if (int err = parse_dos_path(dos_name.c_str(), 0, p)) return err;
    if (!p.device.empty()) return err_file_not_found;
    if (int err = resolve(p, t)) return err;
    struct stat st;
    if (!t.exists || t.is_dir || stat(t.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return err_file_not_found;
    host = t.path;
    return dos_ok;
}

} // namespace

std::vector<std::string> split_command_line(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        size_t j = i;
        while (j < line.size() && !blank(line[j])) ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

int find_program(const std::string& dos_name, std::string& host) {
    std::vector<std::string> w = split_command_line(dos_name);
    if (w.size() != 1) return err_file_not_found;
    const std::string& name = w[0];
    if (find_in("", name, host)) return dos_ok;
    if (name.find_first_of("\\/:") != std::string::npos) return err_file_not_found;
    // A bare name: then the directories of PATH, written as DOS writes them.
    const char* path = dos_getenv("PATH");
    std::string dirs = path ? path : "";
    size_t i = 0;
    while (i <= dirs.size()) {
        size_t j = dirs.find(';', i);
        if (j == std::string::npos) j = dirs.size();
        std::string dir = dirs.substr(i, j - i);
        i = j + 1;
        if (dir.empty()) continue;
        char last = dir.back();
        if (last != '\\' && last != '/' && last != ':') dir += '\\';
        if (find_in(dir, name, host)) return dos_ok;
    }
    return err_file_not_found;
}

int dos_exec(const std::string& dos_name, const std::vector<std::string>& args, int& exit_code,
             child_terminal terminal) {
    exit_code = 0;
    std::string host;
    if (find_program(dos_name, host)) return err_file_not_found;
    std::vector<std::string> argv{host};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, exit_code, terminal);
}

int dos_load_exec(const std::string& dos_path, const std::vector<std::string>& args,
                  int& exit_code) {
    exit_code = 0;
    std::string host;
    if (int err = find_exact(dos_path, host)) return err;
    std::vector<std::string> argv{host};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, exit_code, child_terminal::lend);
}

int dos_command_interpreter(const std::string& line, int& exit_code) {
    exit_code = 0;
    const char* comspec = dos_getenv("COMSPEC");
    std::string host;
    if (comspec && *comspec && find_program(comspec, host) == dos_ok) {
        std::vector<std::string> args{"/C"};
        for (std::string& w : split_command_line(line)) args.push_back(std::move(w));
        return dos_exec(comspec, args, exit_code);
    }
    return run({"/bin/sh", "-c", line}, exit_code, child_terminal::lend);
}

const char* dos_getenv(const char* name) {
    return std::getenv(name);
}

dos_time get_time() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tm {};
    localtime_r(&ts.tv_sec, &tm);
    return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ts.tv_nsec / 10000000)};
}

dos_date get_date() {
    time_t now = time(nullptr);
    struct tm tm {};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

} // namespace plat
