// Program execution: command tails, the program search, child processes and their exit
// codes, and the command interpreter.
#include "common/saved_env.h"
#include "dos_fixture.h"
#include "platform/process.h"
#include "platform/session.h"

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace {

using namespace plat;

// Runs shell scripts in the place of DOS programs to check how a program is found and started and
// how its end reaches the caller. Tests put scripts into the folders c and d, which stand for
// drives, and start them by DOS names. The return value tells whether a program could be started;
// code separately receives how it ended. What a script saw comes back through a file it writes.
// Splitting a command tail and reading the clock need no such tree and are plain tests.
class process : public dos_tree {
  protected:
    // Tests overwrite both variables for the whole test process, so the fixture holds them from
    // before the test body runs.
    saved_env path{"PATH"}, comspec{"COMSPEC"};

    // A host script reachable as a DOS program.
    void script(const std::string& rel, const std::string& body) {
        // The #! line lets the host start the file directly; the owner's execute right, set next,
        // is needed as well.
        put(rel, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(root / rel, std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
    }
};

TEST(command_line, splits_at_blanks_without_quoting) {
    using v = std::vector<std::string>;
    // Quotes are plain characters here, so "a b" becomes two words, and the closing carriage
    // return belongs to neither.
    EXPECT_EQ(split_command_line(" REPORT.KVT  J0102 \"a b\"\r"),
              (v{"REPORT.KVT", "J0102", "\"a", "b\""}));
    EXPECT_EQ(split_command_line("\t"), v{});
}

TEST_F(process, runs_a_program_directly_and_reports_its_exit_code) {
    // $0 is the script's own host path, so the output lands beside it. A shell between caller and
    // program would split a;b and expand $HOME.
    script("c/BIN/ARGS.COM",
           "printf '%s|%s|' \"$1\" \"$2\" > \"$0.out\"; pwd >> \"$0.out\"; exit 7");
    folder("c/WORK");
    ASSERT_EQ(dos_chdir("\\WORK"), 0);
    int code = -1;
    ASSERT_EQ(dos_exec("\\bin\\args", {"a;b", "$HOME"}, code), 0);
    EXPECT_EQ(code, 7);
    std::string host_work = std::filesystem::canonical(root / "c/WORK").string();
    EXPECT_EQ(get("c/BIN/ARGS.COM.out"), "a;b|$HOME|" + host_work + "\n")
        << "words arrive unchanged, in the current DOS directory";
}

TEST_F(process, finds_programs_as_command_com_does) {
    // The copies have different exit codes, which tell the test which file ran.
    script("c/BIN/TOOL.EXE", "exit 1");
    script("c/BIN/TOOL.BAT", "exit 2");
    script("c/KVT/TOOL.BAT", "exit 3");
    script("d/UTIL/OTHER.COM", "exit 4");
    put("c/BIN/PLAIN", "");
    folder("c/KVT");
    // The search must pass over a folder that does not exist and accept one written with a
    // trailing backslash.
    setenv("PATH", "C:\\NONE;C:\\BIN;D:\\UTIL\\", 1);
    int code = -1;
    ASSERT_EQ(dos_exec("tool", {}, code), 0);
    EXPECT_EQ(code, 1) << ".EXE before .BAT";
    ASSERT_EQ(dos_chdir("\\KVT"), 0);
    ASSERT_EQ(dos_exec("TOOL", {}, code), 0);
    EXPECT_EQ(code, 3) << "the current directory first";
    ASSERT_EQ(dos_exec("other", {}, code), 0);
    EXPECT_EQ(code, 4);
    ASSERT_EQ(dos_exec("C:\\BIN\\TOOL.BAT", {}, code), 0);
    EXPECT_EQ(code, 2);
    std::string host;
    EXPECT_EQ(find_program("plain", host), err_file_not_found) << "no extension, no program";
    EXPECT_EQ(find_program("\\KVT\\OTHER", host), err_file_not_found) << "a path is not searched";
    EXPECT_EQ(dos_exec("missing", {}, code), err_file_not_found);
    put("c/KVT/TEXT.COM", "not a program");
    EXPECT_NE(dos_exec("TEXT", {}, code), 0);
}

TEST_F(process, load_and_execute_runs_the_file_named_and_no_other) {
    script("c/BIN/TOOL.EXE", "exit 1");
    script("c/KVT/TOOL.EXE", "exit 2");
    put("c/KVT/DATA.TXT", "text");
    folder("c/KVT/SUB");
    setenv("PATH", "C:\\BIN", 1);
    ASSERT_EQ(dos_chdir("\\KVT"), 0);
    int code = -1;
    ASSERT_EQ(dos_load_exec("C:\\BIN\\TOOL.EXE", {}, code), 0);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(dos_load_exec("tool.exe", {}, code), 0);
    EXPECT_EQ(code, 2) << "relative to the current directory";
    EXPECT_EQ(dos_load_exec("\\BIN\\TOOL", {}, code), err_file_not_found) << "no extension tried";
    EXPECT_EQ(dos_load_exec("OTHER.EXE", {}, code), err_file_not_found) << "no PATH search";
    // A missing folder gives a different error from a missing file in a folder that exists.
    EXPECT_EQ(dos_load_exec("\\NONE\\TOOL.EXE", {}, code), err_path_not_found);
    EXPECT_EQ(dos_load_exec("SUB", {}, code), err_file_not_found) << "a directory";
    EXPECT_EQ(dos_load_exec("DATA.TXT", {}, code), err_access_denied) << "not executable";
    // One .. leads from C:\KVT to the root of the drive, so the further ones would leave it.
    EXPECT_EQ(dos_load_exec("..\\..\\..\\bin\\sh", {}, code), err_path_not_found)
        << "nothing outside the drive";
}

TEST_F(process, a_child_ended_by_a_signal_reports_the_signal) {
    script("c/DIE.COM", "kill -TERM $$");
    int code = -1;
    ASSERT_EQ(dos_exec("DIE", {}, code), 0);
    // Exit codes end at 255, so 100h plus the signal number cannot be mistaken for one: SIGTERM,
    // 15, gives 10Fh.
    EXPECT_EQ(code, 0x100 + SIGTERM);
}

TEST_F(process, a_child_starts_with_sigpipe_at_its_default_action) {
    // The device code ignores SIGPIPE; a program must still end on a closed pipe.
    script("c/PIPE.COM", "kill -PIPE $$; exit 3");
    // An ignored signal stays ignored across exec unless it is reset before. The script reaches
    // its exit 3 only when that was not done.
    auto before = std::signal(SIGPIPE, SIG_IGN);
    int code = -1;
    // EXPECT rather than ASSERT: a failure must not return before the old signal action is put
    // back.
    EXPECT_EQ(dos_exec("PIPE", {}, code), 0);
    std::signal(SIGPIPE, before);
    EXPECT_EQ(code, 0x100 + SIGPIPE);
}

int idle_runs = 0;
std::string idle_flag;

TEST_F(process, the_first_idle_work_runs_once_while_the_first_program_starts) {
    // The program waits for a file that only the idle work makes: it ends on its own only
    // when that work runs while it runs, not after it.
    idle_flag = (root / "idle.flag").string();
    // At most 500 sleeps of 10 ms limit the wait to some five seconds. The last test of the flag
    // gives the exit code: 0 when the file exists, 1 when it does not.
    script("c/WAIT.COM", "i=0; while [ ! -e '" + idle_flag +
                             "' ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done;"
                             " [ -e '" +
                             idle_flag + "' ]");
    idle_runs = 0;
    when_first_idle([] {
        ++idle_runs;
        std::ofstream(idle_flag) << "x";
    });
    int code = -1;
    ASSERT_EQ(dos_exec("WAIT", {}, code), 0);
    EXPECT_EQ(code, 0) << "the work ran while the program was running";
    // The flag exists by now, so the program need not wait, and the counter alone shows whether
    // the work ran again.
    ASSERT_EQ(dos_exec("WAIT", {}, code), 0);
    EXPECT_EQ(idle_runs, 1) << "once";
}

TEST_F(process, the_command_interpreter_is_comspec_or_sh) {
    unsetenv("COMSPEC");
    int code = -1;
    std::string out = (root / "sh.out").string();
    ASSERT_EQ(dos_command_interpreter("echo one two > '" + out + "'; exit 5", code), 0);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(get("sh.out"), "one two\n");

    script("c/CMD.COM", "echo \"$@\" > \"$0.out\"; exit 6");
    setenv("COMSPEC", "C:\\CMD.COM", 1);
    // The command is split at blanks and its words follow /C as separate arguments; echo joins
    // them with single blanks, so the two before prn come back as one.
    ASSERT_EQ(dos_command_interpreter("copy a.txt  prn", code), 0);
    EXPECT_EQ(code, 6);
    EXPECT_EQ(get("c/CMD.COM.out"), "/C copy a.txt prn\n");
}

TEST(dos_clock, reads_a_plausible_date_and_time) {
    dos_date d = get_date();
    dos_time t = get_time();
    // A year counted from 1900, as in struct tm, would fail here.
    EXPECT_GE(d.year, 2024);
    EXPECT_TRUE(d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31);
    EXPECT_TRUE(d.weekday >= 0 && d.weekday <= 6);
    // The limit of 61 admits second 60, a leap second.
    EXPECT_TRUE(t.hour < 24 && t.minute < 60 && t.second < 61 && t.hundredths < 100);
}

} // namespace
