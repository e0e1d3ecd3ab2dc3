// Saving through qshel as a user meets it: a data folder that cannot be written (F3 of the
// exit warning, F2 in the form editor, the main menu and the addendum editor), a full disk
// given up with the backup option on, and sessions killed at random while they save.
#include "e2e_support.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

using e2e::demo_setup;
namespace fs = std::filesystem;

const std::string question = "    Error writing C:\\KVT\\NOPE\\SMITH.KVT:  A=Abort/R=Retry ";

bool asks(const demo_setup& d, const std::string& snap) {
    return d.row(snap, 23).find(question.substr(4)) != std::string::npos;
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(Saving, ExitWarningF3AsksWhileTheReportCannotBeWrittenAndAGivesUp) {
    demo_setup demo("exit_warning_unwritable");
    demo.append_config("location DATPATH C:\\KVT\\NOPE\\");
    ASSERT_EQ(0,
              demo.run_keys("\"ORDER 1\" Esc F3 @snap asked \"r\" @snap again \"a\" @snap gone Esc",
                            "C:\\KVT\\KVT.EXE SMITH.KVT"));
    EXPECT_TRUE(asks(demo, "asked")) << demo.row("asked", 23);
    EXPECT_TRUE(asks(demo, "again")) << "R tries again";
    // A gives up: the run ends as it does at the end of the run, in the file selector.
    EXPECT_NE(std::string::npos, demo.screen("gone").find("0 reports"));
}

TEST(Saving, F2AsksWhileTheReportCannotBeWritten) {
    demo_setup demo("f2_unwritable");
    demo.append_config("location DATPATH C:\\KVT\\NOPE\\");
    const char* script = "\"ORDER 1\" F2 @snap editor \"a\" @snap editor_after "
                         "F1 F2 @snap menu \"a\" @snap menu_after "
                         "A-a Enter \"text\" F2 @snap addendum \"a\" @snap addendum_after "
                         "F3 Esc Esc \"y\" Esc";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\KVT.EXE SMITH.KVT"));
    for (const char* snap : {"editor", "menu", "addendum"}) {
        SCOPED_TRACE(snap);
        EXPECT_TRUE(asks(demo, snap)) << demo.row(snap, 23);
    }
    EXPECT_EQ(0u, demo.row("editor", 23).rfind(question, 0)) << "at column 4";
    EXPECT_EQ("", demo.row("editor_after", 23));
    EXPECT_NE(std::string::npos, demo.row("menu_after", 23).find("<Alt> P - PRINT"));
    // The addendum window is drawn again where the question stood.
    EXPECT_EQ("│" + std::string(78, ' ') + "│", demo.row("addendum_after", 23));
    EXPECT_EQ(demo.row("addendum", 22), demo.row("addendum_after", 22));
}

TEST(Saving, DiskFullWithBackupAndAbortLeavesTheReportWhereItWas) {
    demo_setup demo("disk_full_backup");
    demo.append_config("backup on\ntest-free-space C 100");
    const fs::path data = demo.root / "C/KVT/DATA";
    const std::string before = e2e::read_file(data / "SAMPLE.KVT");
    const std::string addendum_before = e2e::read_file(demo.root / "C/KVT/ADD/SAMPLE.KVA");
    ASSERT_EQ(0, demo.run_keys("F1 F3 @snap full \"a\" @snap selector Esc",
                               "C:\\KVT\\KVT.EXE SAMPLE.KVT"));
    EXPECT_EQ("Disk Full!: A=Abort/R=Retry", demo.row("full", 24));
    EXPECT_EQ(before, e2e::read_file(data / "SAMPLE.KVT"));
    EXPECT_EQ((std::set<std::string>{"SAMPLE.KVT"}), names_in(data)) << "no backup, no new file";
    EXPECT_EQ(addendum_before, e2e::read_file(demo.root / "C/KVT/ADD/SAMPLE.KVA"));
    EXPECT_NE(std::string::npos, demo.screen("selector").find("SAMPLE"));
}

// Whether `b` is a whole report file: the magic, the end mark, 235 values each ended by its
// NUL up to the end of the file, and the checksum over them. `first` gets the first value.
bool sound_report(const std::string& b, std::string& first) {
    if (b.size() < 129 || b.compare(0, 5, std::string("KVT:\0", 5)) != 0 || b[128] != '\x1A')
        return false;
    uint8_t sum = 0;
    int values = 0;
    for (size_t i = 129; i < b.size(); ++i) {
        sum = static_cast<uint8_t>(sum + static_cast<int8_t>(b[i]) % 8);
        if (b[i] == 0) ++values;
    }
    first = b.substr(129, b.find('\0', 129) - 129);
    return values == 235 && b.back() == 0 && sum % 255 == static_cast<uint8_t>(b[127]);
}

// A qshel session run as its own process group, so that it can be killed whole.
pid_t start_session(const demo_setup& d, const fs::path& script, const fs::path& tmp) {
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        setenv("TMPDIR", tmp.c_str(), 1);
        int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
        std::string qshel = e2e::bin("qshel"), config = d.config().string();
        std::string snaps = d.snaps.string(), keys = script.string();
        execl(qshel.c_str(), qshel.c_str(), "--config", config.c_str(), "--keys", keys.c_str(),
              "--snapshots", snaps.c_str(), "C:\\KVT\\KVT.EXE SMITH.KVT create", nullptr);
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

TEST(Saving, SessionsKilledAtRandomWhileSavingLeaveTheReportUnderItsOwnName) {
    demo_setup demo("killed_saves");
    demo.append_config("backup on");
    const fs::path data = demo.root / "C/KVT/DATA", add = demo.root / "C/KVT/ADD";
    const fs::path tmp = demo.root.string() + "_tmp";
    fs::create_directories(tmp);
    // An addendum line; the subject screen emptied (ZAP), then ten F2 saves of an order number
    // that grows at its front ("1", "21", ...); the end of the run with its backup.
    const std::string typed = "1234567890";
    const std::string grown(typed.rbegin(), typed.rend());
    std::string script = "F1 A-a Enter \"notes\" F3 Esc \"A\" A-z \"y\"";
    for (char c : typed) script += std::string(" \"") + c + "\" F2";
    script += " F1 F3 Esc";
    e2e::write_file(demo.root.string() + "_kill_script.txt", script);
    const fs::path script_path = demo.root.string() + "_kill_script.txt";

    auto whole_run = [&] {
        auto t0 = std::chrono::steady_clock::now();
        pid_t pid = start_session(demo, script_path, tmp);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return std::chrono::steady_clock::now() - t0;
    };
    const auto span = whole_run();
    std::string first;
    ASSERT_TRUE(sound_report(e2e::read_file(data / "SMITH.KVT"), first));
    EXPECT_EQ(grown, first);

    std::set<std::string> allowed_data = names_in(data), allowed_add = names_in(add);
    // SMITH.~VK: the backup's second name, made beside it before it takes the backup's place.
    allowed_data.insert({"SMITH.KVK", "SMITH.~VT", "SMITH.~VK"});
    allowed_add.insert("SMITH.~VA");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(span).count());
    for (int run = 0; run < 100; ++run) {
        long long at = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(at) + " us");
        pid_t pid = start_session(demo, script_path, tmp);
        std::this_thread::sleep_for(std::chrono::microseconds(at));
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(fs::exists(data / "SMITH.KVT")) << "the report under its own name";
        ASSERT_TRUE(sound_report(e2e::read_file(data / "SMITH.KVT"), first));
        EXPECT_TRUE(grown.ends_with(first)) << "old or new values: " << first;
        if (fs::exists(data / "SMITH.KVK")) {
            EXPECT_TRUE(sound_report(e2e::read_file(data / "SMITH.KVK"), first));
        }
        for (const auto& n : names_in(data)) EXPECT_TRUE(allowed_data.count(n)) << n;
        for (const auto& n : names_in(add)) EXPECT_TRUE(allowed_add.count(n)) << n;
        if (HasFailure()) break;
    }

    // The file selector lists the reports only, also beside what a killed save left; a whole
    // run afterwards removes that.
    if (!fs::exists(data / "SMITH.~VT")) e2e::write_file(data / "SMITH.~VT", "left by a save");
    ASSERT_EQ(0, demo.run_keys("@snap selector Esc"));
    std::string selector = demo.screen("selector");
    EXPECT_NE(std::string::npos, selector.find("2 reports"));
    EXPECT_EQ(std::string::npos, selector.find("~VT"));
    whole_run();
    EXPECT_FALSE(fs::exists(data / "SMITH.~VT"));
    EXPECT_FALSE(fs::exists(add / "SMITH.~VA"));
    fs::remove_all(tmp);
}

} // namespace
