// qshel's session folder in the temporary directory: gone after a session ended by a hang-up
// or another catchable signal (also while a program runs), and the folders that sessions
// killed outright left are cleared by the next qshel of the same user, while a living
// session's folder, a folder without an owner record and other folders stay.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::set<std::string> session_folders(const fs::path& tmp) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().rfind("qshel-", 0) == 0)
            out.insert(e.path().filename().string());
    return out;
}

struct SessionFolder : ::testing::Test {
    temp_folder t;
    fs::path tmp = t.path / "tmp";
    std::string cfg, keys;

    void SetUp() override {
        fs::create_directories(tmp);
        fs::create_directories(t.path / "C");
        // A program that runs until it is ended: the host's sleep under a DOS name.
        fs::create_symlink("/bin/sleep", t.path / "C" / "SLEEP.EXE");
        cfg = t.write("q.cfg", "drive C C\ncurrent C:\\\nform KVT\n");
        keys = t.write("keys.txt", "");
    }

    // qshel running `command` headless with TMPDIR in the test's folder.
    pid_t start(const std::string& command) {
        pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0); // a group of its own, ended whole with its program afterwards
            setenv("TMPDIR", tmp.c_str(), 1);
            int null = open("/dev/null", O_RDWR);
            for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
            std::string qshel = std::string(KVT_BIN_DIR) + "/qshel";
            std::string snaps = (t.path / "snaps").string();
            execl(qshel.c_str(), qshel.c_str(), "--config", cfg.c_str(), "--keys", keys.c_str(),
                  "--snapshots", snaps.c_str(), command.c_str(), nullptr);
            _exit(127);
        }
        setpgid(pid, pid);
        return pid;
    }
    static void end_group(pid_t pid) {
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Waits until qshel has made its folder (with its owner record) and answers its name.
    std::string wait_for_folder() {
        for (int i = 0; i < 500; ++i) {
            for (const auto& n : session_folders(tmp))
                if (fs::exists(tmp / n / "owner") && fs::exists(tmp / n / "block")) return n;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
};

TEST_F(SessionFolder, ASessionEndedByASignalRemovesItsFolder) {
    // Ctrl-C and Ctrl-\ are held while a program runs (typed at the terminal, they are the
    // program's); every other ending signal ends qshel there.
    for (int sig : {SIGHUP, SIGTERM, SIGUSR1, SIGPIPE, SIGALRM, SIGSEGV}) {
        SCOPED_TRACE(strsignal(sig));
        pid_t pid = start("C:\\SLEEP.EXE 30");
        ASSERT_NE("", wait_for_folder());
        // Let the program finish its own start-up in the folder first: a file it makes while
        // the handler empties the folder would keep the folder.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        end_group(pid);
        EXPECT_EQ(std::set<std::string>{}, session_folders(tmp));
        for (const auto& n : session_folders(tmp)) fs::remove_all(tmp / n);
    }
}

TEST_F(SessionFolder, FoldersOfSessionsKilledOutrightAreClearedAtTheNextStart) {
    std::set<std::string> killed;
    for (int i = 0; i < 3; ++i) {
        pid_t pid = start("C:\\SLEEP.EXE 30");
        std::string folder = wait_for_folder();
        ASSERT_NE("", folder);
        end_group(pid);
        killed.insert(folder);
    }
    ASSERT_EQ(killed, session_folders(tmp)) << "SIGKILL leaves them";

    // A living session's folder (its owner record names this test), one without a record
    // and one whose name is not a session folder's stay; one whose process id lives on in
    // another process (started at another time) goes.
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string start_time;
    for (int field = 3; field <= 22; ++field) fields >> start_time;
    auto folder_with = [&](const char* name, const std::string& record) {
        fs::create_directories(tmp / name);
        if (!record.empty()) std::ofstream(tmp / name / "owner") << record;
    };
    folder_with("qshel-alive1", std::to_string(getpid()) + " " + start_time + "\n");
    folder_with("qshel-norec1", "");
    folder_with("qshel-test-keep", "999999999 1\n");
    folder_with("qshel-reused", std::to_string(getpid()) + " 1\n");

    pid_t pid = start("C:\\SLEEP.EXE 0");
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ((std::set<std::string>{"qshel-alive1", "qshel-norec1", "qshel-test-keep"}),
              session_folders(tmp));
}

} // namespace
