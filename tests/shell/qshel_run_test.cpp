// The qshel executable refusing to start: a bad configuration or a demo folder in use ends
// it with code 125 and a message that says where.
#include "shell/qshel.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

struct run_result {
    int code = -1;
    std::string err;
};

// Runs qshel through the shell, which splits args at spaces, so one string carries several
// options. Input comes from /dev/null, so nothing waits for a key; the error output goes to a file
// in the test's folder and is read once the command has ended.
run_result run_qshel(const temp_folder& t, const std::string& args) {
    std::string err_file = (t.path / "stderr.txt").string();
    std::string cmd =
        std::string(KVT_BIN_DIR) + "/qshel " + args + " </dev/null >/dev/null 2>" + err_file;
    int status = std::system(cmd.c_str());
    run_result r;
    // std::system gives a wait status, not the exit code itself. Without a normal exit the code is
    // -1, which matches no code expected here.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err_file);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

TEST(QshelRun, BadConfigurationNamesFileAndLine) {
    temp_folder t;
    std::string cfg = t.write("q.cfg", "form KVT\nlocation DATAPATH C:\\\n");
    run_result r = run_qshel(t, "--config " + cfg);
    EXPECT_EQ(shell::exit_qshel, r.code);
    EXPECT_NE(std::string::npos, r.err.find(cfg + ":2: unknown location 'DATAPATH'")) << r.err;

    r = run_qshel(t, "--config " + (t.path / "missing.cfg").string());
    EXPECT_EQ(shell::exit_qshel, r.code);
    EXPECT_NE(std::string::npos, r.err.find("cannot be read")) << r.err;
}

TEST(QshelRun, DemoIntoAFolderInUseIsRefused) {
    temp_folder t;
    t.write("used/file.txt", "x");
    run_result r = run_qshel(t, "--demo " + (t.path / "used").string() + " --demo-source " +
                                    KVT_SOURCE_DIR "/demo");
    EXPECT_EQ(shell::exit_qshel, r.code);
    EXPECT_NE(std::string::npos, r.err.find("exists and is not empty")) << r.err;

    // The same call with a folder that does not exist yet succeeds, so the refusal above comes
    // from the folder's content.
    r = run_qshel(t, "--demo " + (t.path / "fresh").string() + " --demo-source " +
                         KVT_SOURCE_DIR "/demo");
    EXPECT_EQ(0, r.code) << r.err;
    // is_symlink looks at the link itself, not at its target.
    EXPECT_TRUE(std::filesystem::is_symlink(t.path / "fresh" / "C" / "KVT" / "KVT.EXE"));
}

} // namespace
