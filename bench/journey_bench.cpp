// Whole-program runs of the data-entry program through qshel, headless: the start up to
// the first drawn screen, and a journey that pages through all twelve screens of the form,
// then saves and leaves. Reports wall time, the CPU time of qshel and its programs, and their
// peak memory (the largest resident set of any of them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path work = fs::temp_directory_path() / ("kvt_journey_bench_" + std::to_string(getpid()));

std::string bin(const char* name) {
    return std::string(KVT_BIN_DIR) + "/" + name;
}

// Runs qshel on the demo copy with `script`; answers its exit code.
int run_qshel(const std::string& script, const std::string& command) {
    std::ofstream(work / "script.txt") << script;
    fs::remove_all(work / "snaps");
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::string cfg = (work / "demo" / "qshel.cfg").string();
        std::string keys = (work / "script.txt").string();
        std::string snaps = (work / "snaps").string();
        std::string qshel = bin("qshel");
        execl(qshel.c_str(), qshel.c_str(), "--config", cfg.c_str(), "--keys", keys.c_str(),
              "--snapshots", snaps.c_str(), command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    fs::remove_all(work);
    fs::create_directories(work);
    std::string cmd = bin("qshel") + " --demo " + (work / "demo").string() + " >/dev/null";
    if (std::system(cmd.c_str()) != 0) std::abort();
    // A filled report to page through: the demo's sample when there is one, else a new one
    // saved once.
    if (!fs::exists(work / "demo/C/KVT/DATA/SAMPLE.KVT"))
        run_qshel("\"ORD-1\" Enter F1 F3 Esc", "C:\\KVT\\KVT.EXE SAMPLE.KVT");
}

double cpu_seconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void measure(benchmark::State& state, const std::string& script, int expected_rc) {
    set_up();
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    long runs = 0;
    for (auto _ : state) {
        int rc = run_qshel(script, "C:\\KVT\\KVT.EXE SAMPLE.KVT");
        if (rc != expected_rc) state.SkipWithError("unexpected exit code");
        ++runs;
    }
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    state.counters["cpu_ms_per_run"] =
        (cpu_seconds(after) - cpu_seconds(before)) * 1000 / static_cast<double>(runs);
    state.counters["peak_rss_kb"] = static_cast<double>(after.ru_maxrss);
}

// Up to the first screen drawn and waiting for a key (the script is empty: the program
// ends there with the snapshot "stalled").
void BM_StartToFirstScreen(benchmark::State& state) {
    measure(state, "", 99);
}

// The keys that page through every screen of the form: from the main menu page A, then
// PgDn through B-1, B-2, C-1, C-2 and D-1 and back to the menu; E, F, G-1 to G-3 and H from
// the menu likewise; then F3 saves and leaves, and the file selector is left with Esc.
const char* const every_screen = "\"a\" PgDn PgDn PgDn PgDn PgDn PgDn \"e\" PgDn \"f\" PgDn "
                                 "\"g\" PgDn PgDn PgDn \"h\" PgDn F3 Esc";

// The screen ids that the keys above show, in order, checked once with a snapshot after
// each key: the benchmark pages through what it says.
bool visits_every_screen() {
    const char* const ids[] = {"A-1-1", "B-1-1", "B-2-1", "C-1-1", "C-2-1", "D-1-1",
                               "E-1-1", "F-1-1", "G-1-1", "G-2-1", "G-3-1", "H-1-1"};
    std::string script, word;
    int n = 0;
    for (const char* p = every_screen;; ++p) {
        if (*p && *p != ' ') {
            word += *p;
            continue;
        }
        if (!word.empty()) script += word + " @snap k" + std::to_string(n++) + " ";
        word.clear();
        if (!*p) break;
    }
    if (run_qshel(script, "C:\\KVT\\KVT.EXE SAMPLE.KVT") != 0) return false;
    size_t next = 0;
    for (int i = 0; i < n && next < std::size(ids); ++i) {
        std::ifstream in(work / "snaps" / ("k" + std::to_string(i) + ".txt"));
        std::string top;
        std::getline(in, top);
        if (top.rfind(ids[next], 0) == 0) ++next;
    }
    return next == std::size(ids);
}

void BM_PageThroughEverything(benchmark::State& state) {
    set_up();
    if (!visits_every_screen()) {
        state.SkipWithError("the keys do not show every screen");
        return;
    }
    measure(state, every_screen, 0);
}

BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageThroughEverything)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
