// Whole programs on an 80x25 pseudo-terminal, the way a user's terminal runs them, the
// data-entry program (through qshel) next to nano measured the same way: the time from
// starting the program to the last byte of its first screen (runs taken in turns), and the
// bytes each sends per character typed one at a time, each key waited on until the program
// has gone quiet: at the end of addendum lines (3,000 characters), in the middle of an
// addendum paragraph, and in the middle of a text that wraps over several rows; and the CPU
// time per character of the long run. TERM is xterm-256color unless PTY_BENCH_TERM names
// another; PTY_BENCH_SHARED_TMP=1 lets qshel use the shared temporary folder;
// PTY_BENCH_RUNS sets how many starts of each the start's median is taken over (31).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

const fs::path work = fs::temp_directory_path() / ("kvt_pty_bench_" + std::to_string(getpid()));
// The terminal both programs are told they run on (PTY_BENCH_TERM chooses another).
const char* term_name() {
    const char* t = std::getenv("PTY_BENCH_TERM");
    return t && *t ? t : "xterm-256color";
}

// The keys as xterm sends them.
const std::string f1 = "\x1bOP",
                  alt_a = "\x1b"
                          "a",
                  ctrl_end = "\x1b[1;5F", home = "\x1b[H", up = "\x1b[A", right = "\x1b[C",
                  backspace = "\x7f", enter = "\r";

std::string bin(const char* name) {
    return std::string(KVT_BIN_DIR) + "/" + name;
}

// A program on a pseudo-terminal of its own, in a session of its own.
struct pty_program {
    int master = -1;
    pid_t pid = -1;
    clock_type::time_point started, last_byte;
    size_t total = 0;

    pty_program(const std::vector<std::string>& argv, const std::string& cwd) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        ioctl(master, TIOCSWINSZ, &ws);
        const std::string slave = ptsname(master);
        started = clock_type::now();
        pid = fork();
        if (pid == 0) {
            setsid();
            int fd = open(slave.c_str(), O_RDWR);
            ioctl(fd, TIOCSCTTY, 0);
            dup2(fd, 0);
            dup2(fd, 1);
            dup2(fd, 2);
            if (fd > 2) close(fd);
            close(master);
            if (chdir(cwd.c_str()) != 0) _exit(126);
            setenv("TERM", term_name(), 1);
            // A temporary folder of the run's own, as on a machine where no other sessions
            // left anything in /tmp (qshel looks through it for their folders at start).
            if (const char* tmp = std::getenv("PTY_BENCH_TMPDIR")) setenv("TMPDIR", tmp, 1);
            setenv("LANG", "C.UTF-8", 1);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    // Ends the program as a closed terminal does: a hang-up to the session it leads, and time
    // to end on it (reading what it still sends), so that it cleans up after itself as on a
    // user's machine and leaves nothing for the next run to clear away; killed only when it
    // does not end within two seconds.
    ~pty_program() {
        if (pid > 0) {
            kill(-pid, SIGHUP);
            bool ended = false;
            char buf[4096];
            for (int ms = 0; ms < 2000 && !ended; ++ms) {
                ended = waitpid(pid, nullptr, WNOHANG) == pid;
                pollfd p{master, POLLIN, 0};
                if (!ended && poll(&p, 1, 1) > 0 && read(master, buf, sizeof buf) <= 0) {
                    // nothing more to read: the waits go on by the millisecond
                }
            }
            if (!ended) {
                kill(-pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
        if (master >= 0) close(master);
    }
    pty_program(const pty_program&) = delete;
    pty_program& operator=(const pty_program&) = delete;

    // Reads what the program sends until it has been quiet for `quiet_ms` (the first byte
    // may take `first_ms`); answers the bytes.
    size_t settle(int first_ms, int quiet_ms) {
        size_t got = 0;
        char buf[65536];
        for (int wait = first_ms;; wait = quiet_ms) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, wait) <= 0) break;
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
            last_byte = clock_type::now();
        }
        total += got;
        return got;
    }
    size_t key(const std::string& bytes, int quiet_ms = 8) {
        if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return 0;
        return settle(1000, quiet_ms);
    }
    size_t type(const std::string& text) {
        size_t bytes = 0;
        for (char c : text) bytes += key(std::string(1, c));
        return bytes;
    }
    // CPU time of the program and the programs it runs, in milliseconds (counted in clock
    // ticks, 10 ms on most systems: for long runs only).
    double cpu_ms() const { return tree_cpu_ms(pid); }
    static double tree_cpu_ms(pid_t p) {
        std::ifstream stat("/proc/" + std::to_string(p) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)),
                               std::istreambuf_iterator<char>());
        double ms = 0;
        const size_t close = text.rfind(')');
        if (close != std::string::npos) {
            // Fields after the name: state (3), ..., utime (14), stime (15).
            std::istringstream fields(text.substr(close + 2));
            std::string f;
            long ticks = 0;
            for (int i = 3; i <= 15 && fields >> f; ++i)
                if (i >= 14) ticks += std::atol(f.c_str());
            ms = static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
        std::ifstream kids("/proc/" + std::to_string(p) + "/task/" + std::to_string(p) +
                           "/children");
        for (pid_t k; kids >> k;) ms += tree_cpu_ms(k);
        return ms;
    }
    double first_screen_ms() {
        settle(10000, 300);
        return std::chrono::duration<double, std::milli>(last_byte - started).count();
    }
};

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    fs::remove_all(work);
    fs::create_directories(work / "tmp");
    std::atexit([] { // the demo copy and the run's temporary folder go with the run
        std::error_code ec;
        fs::remove_all(work, ec);
    });
    if (!std::getenv("PTY_BENCH_SHARED_TMP")) setenv("PTY_BENCH_TMPDIR", (work / "tmp").c_str(), 1);
    const std::string cmd = bin("qshel") + " --demo " + (work / "demo").string() + " >/dev/null";
    if (std::system(cmd.c_str()) != 0) std::abort();
    std::ofstream(work / "notes.txt") << "Reinspection notes\n";
}

// A fresh report each time, so that every run starts on the same first screen.
std::unique_ptr<pty_program> start_kvt() {
    fs::remove(work / "demo/C/KVT/DATA/NEW.KVT");
    fs::remove(work / "demo/C/KVT/ADD/NEW.KVA");
    return std::make_unique<pty_program>(
        std::vector<std::string>{bin("qshel"), "--config", (work / "demo/qshel.cfg").string(),
                                 "C:\\KVT\\KVT.EXE NEW.KVT"},
        work.string());
}

std::unique_ptr<pty_program> start_nano(const std::vector<std::string>& options) {
    std::ofstream(work / "typed.txt", std::ios::trunc);
    std::vector<std::string> argv{"/usr/bin/nano", "-I"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back((work / "typed.txt").string());
    return std::make_unique<pty_program>(argv, work.string());
}

bool have_nano() {
    return access("/usr/bin/nano", X_OK) == 0;
}

std::string words(size_t n, size_t from = 0) {
    static const std::string sentence =
        "The framing is complete except for the rear porch, which waits on a revised drawing "
        "from the builder; the electrical rough-in passed its inspection on the second visit. ";
    std::string s;
    while (s.size() < n + from) s += sentence;
    return s.substr(from, n);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Start to the last byte of the first screen: KVT (through qshel, on a new report) and nano
// on a small file, in turns; the medians of both.
void BM_PtyStartToFirstScreen(benchmark::State& state) {
    set_up();
    const char* runs_text = std::getenv("PTY_BENCH_RUNS");
    const int runs = runs_text && std::atoi(runs_text) > 0 ? std::atoi(runs_text) : 31;
    std::vector<double> kvt, nano;
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i) {
            kvt.push_back(start_kvt()->first_screen_ms());
            if (have_nano()) {
                auto p = std::make_unique<pty_program>(
                    std::vector<std::string>{"/usr/bin/nano", "-I", (work / "notes.txt").string()},
                    work.string());
                nano.push_back(p->first_screen_ms());
            }
        }
    }
    state.counters["kvt_ms"] = median(kvt);
    state.counters["nano_ms"] = median(nano);
    state.counters["kvt_over_nano"] = nano.empty() ? 0 : median(kvt) / median(nano);
}

// 3,000 characters at the end of the lines: KVT's addendum editor below the section's text,
// nano hard-wrapping at 78 columns (-b -r 78).
void BM_PtyAddendumLineEnds(benchmark::State& state) {
    set_up();
    const std::string text = words(3000);
    for (auto _ : state) {
        auto kvt = start_kvt();
        kvt->first_screen_ms();
        for (const std::string& k : {f1, std::string("b"), alt_a, ctrl_end, enter}) kvt->key(k, 50);
        double cpu = kvt->cpu_ms();
        state.counters["kvt_bytes_per_char"] = static_cast<double>(kvt->type(text)) / 3000.0;
        state.counters["kvt_cpu_us_per_char"] = (kvt->cpu_ms() - cpu) * 1000.0 / 3000.0;
        if (have_nano()) {
            auto nano = start_nano({"-b", "-r", "78"});
            nano->first_screen_ms();
            cpu = nano->cpu_ms();
            state.counters["nano_bytes_per_char"] = static_cast<double>(nano->type(text)) / 3000.0;
            state.counters["nano_cpu_us_per_char"] = (nano->cpu_ms() - cpu) * 1000.0 / 3000.0;
        }
    }
}

// 300 characters typed at column 30 of a line in the middle of a paragraph of eight lines
// (typed first, not counted).
void BM_PtyAddendumParagraph(benchmark::State& state) {
    set_up();
    const std::string text = words(300, 7);
    auto into_paragraph = [](pty_program& p) {
        p.type(words(600));
        for (int i = 0; i < 4; ++i) p.key(up);
        p.key(home);
        for (int i = 0; i < 30; ++i) p.key(right);
    };
    for (auto _ : state) {
        auto kvt = start_kvt();
        kvt->first_screen_ms();
        for (const std::string& k : {f1, std::string("b"), alt_a, ctrl_end, enter}) kvt->key(k, 50);
        into_paragraph(*kvt);
        state.counters["kvt_bytes_per_char"] = static_cast<double>(kvt->type(text)) / 300.0;
        if (have_nano()) {
            auto nano = start_nano({"-b", "-r", "78"});
            nano->first_screen_ms();
            into_paragraph(*nano);
            state.counters["nano_bytes_per_char"] = static_cast<double>(nano->type(text)) / 300.0;
        }
    }
}

// A text of 130 characters that wraps over several rows (KVT's field B-1-1, nano with soft
// wrapping, -S): 30 characters typed at index 45, then taken back with Backspace (not
// counted), five times.
void BM_PtyFieldMiddle(benchmark::State& state) {
    set_up();
    auto measure = [](pty_program& p) {
        p.type(words(130));
        p.key(home);
        for (int i = 0; i < 45; ++i) p.key(right);
        size_t bytes = 0;
        for (int round = 0; round < 5; ++round) {
            bytes += p.type(words(30, static_cast<size_t>(round) * 7));
            for (int i = 0; i < 30; ++i) p.key(backspace);
        }
        return static_cast<double>(bytes) / 150.0;
    };
    for (auto _ : state) {
        auto kvt = start_kvt();
        kvt->first_screen_ms();
        for (const std::string& k : {f1, std::string("b")}) kvt->key(k, 50);
        state.counters["kvt_bytes_per_char"] = measure(*kvt);
        if (have_nano()) {
            auto nano = start_nano({"-S"});
            nano->first_screen_ms();
            state.counters["nano_bytes_per_char"] = measure(*nano);
        }
    }
}

BENCHMARK(BM_PtyStartToFirstScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PtyAddendumLineEnds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PtyAddendumParagraph)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PtyFieldMiddle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
