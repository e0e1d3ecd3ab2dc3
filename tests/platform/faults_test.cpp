// The fault switch: the settings KVT_FAULT reads, the Nth call of a kind failing once or from
// then on with the error the DOS calls translate as they would the host's, the counts, a
// crash and a torn write ending the process, and the setting taken from the environment.
#include "platform/dos_fixture.h"
#include "platform/faults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace plat;

// The fault switch is state of the whole process, not of the fixture, so TearDown turns it off
// before the base class cleans up; a fault left armed would also reach the tests that run later.
struct Faults : dos_tree {
    void TearDown() override {
        clear_fault();
        dos_tree::TearDown();
    }
    // Creates or truncates the file, writes the text with a single dos_write and closes the
    // handle. The result is the error of the create or the write; the close's own result is not
    // looked at.
    static int write_file(const char* path, const std::string& text) {
        int h = -1;
        if (int rc = dos_create(path, 0, h)) return rc;
        size_t put = 0;
        int rc = dos_write(h, text.data(), text.size(), put);
        dos_close(h);
        // A write can answer 0 and still store fewer bytes than asked, which is how a full disk
        // shows itself, so a short count is turned into an error here.
        if (rc == 0 && put != text.size()) return err_disk_full;
        return rc;
    }
};

// A setting reads kind:number:action, with a + after the number for "from then on". The action is
// crash, torn, or an error given by name or as a plain number, as in lock:4:5. Refused rows cover
// a count of 0, a count that is no number, a missing or extra part, and an unknown kind or error
// name.
TEST(FaultSettings, AreReadFromTheirText) {
    struct row {
        const char* text;
        bool ok;
        // When this is set the op column is only a filler: the kind is not compared.
        bool any;
        io_op op;
        // Counted from 1, which is why rename:0:EIO is refused.
        long nth;
        bool persistent;
        fault_action action;
        // Stays 0 for crash and torn, which end the process instead of returning an error.
        int error;
    } const rows[] = {
        {"write:3:ENOSPC", true, false, io_op::write, 3, false, fault_action::fail, ENOSPC},
        {"open:1+:EACCES", true, false, io_op::open, 1, true, fault_action::fail, EACCES},
        {"any:12:crash", true, true, io_op::write, 12, false, fault_action::crash, 0},
        {"write:2:torn", true, false, io_op::write, 2, false, fault_action::torn, 0},
        {"fsync:1:EIO", true, false, io_op::fsync, 1, false, fault_action::fail, EIO},
        {"lock:4:5", true, false, io_op::lock, 4, false, fault_action::fail, 5},
        {"rename:0:EIO", false, false, io_op::write, 0, false, fault_action::fail, 0},
        {"unlink:x:EIO", false, false, io_op::write, 0, false, fault_action::fail, 0},
        {"link:1", false, false, io_op::write, 0, false, fault_action::fail, 0},
        {"seek:1:EIO", false, false, io_op::write, 0, false, fault_action::fail, 0},
        {"read:1:ENOTANERROR", false, false, io_op::write, 0, false, fault_action::fail, 0},
        {"read:1:EIO:more", false, false, io_op::write, 0, false, fault_action::fail, 0},
        {"", false, false, io_op::write, 0, false, fault_action::fail, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        fault_setting f;
        ASSERT_EQ(r.ok, parse_fault_setting(r.text, f));
        // A refused setting promises nothing about f, so the other columns of such a row are
        // fillers.
        if (!r.ok) continue;
        EXPECT_EQ(r.any, f.any);
        EXPECT_TRUE(r.any || r.op == f.op);
        EXPECT_EQ(r.nth, f.nth);
        EXPECT_EQ(r.persistent, f.persistent);
        EXPECT_EQ(r.action, f.action);
        EXPECT_EQ(r.error, f.error);
    }
}

// Each write_file of a new file makes one open and one write, so with nth = 2 the second file is
// the one that fails. The same sequence then runs with a persistent fault, and after that each
// remaining kind is tried through a DOS call that depends on it.
TEST_F(Faults, TheNthCallFailsOnceOrFromThenOnAsTheHostWouldFail) {
    fault_setting f;
    f.op = io_op::write;
    f.nth = 2;
    f.error = ENOSPC;
    set_fault(f);
    EXPECT_EQ(0, write_file("A.TXT", "one"));
    EXPECT_FALSE(fault_reached());
    EXPECT_EQ(err_disk_full, write_file("B.TXT", "two")) << "a full disk: fewer bytes written";
    EXPECT_TRUE(fault_reached());
    EXPECT_EQ(0, write_file("C.TXT", "three")) << "once";
    // Counting goes on after the fault has fired: the failed write of B.TXT and the good one of
    // C.TXT are both in the 3.
    EXPECT_EQ(3, io_calls(io_op::write));
    EXPECT_EQ(3, io_calls(io_op::open));

    f.persistent = true;
    f.error = EIO;
    // Arming starts the count again. Were the three earlier writes still counted, D.TXT would
    // already be past the second call and fail.
    set_fault(f);
    EXPECT_EQ(0, write_file("D.TXT", "four"));
    EXPECT_EQ(err_general_failure, write_file("E.TXT", "five"));
    EXPECT_EQ(err_general_failure, write_file("F.TXT", "six")) << "from then on";
    // Truncating counts as a write: C.TXT exists.
    EXPECT_EQ(err_general_failure, write_file("C.TXT", "seven"));
    clear_fault();
    EXPECT_EQ("four", get("c/D.TXT"));
    EXPECT_EQ("", get("c/F.TXT"));
    // The failure came at the truncation, before any new text was written, so the old contents
    // survive.
    EXPECT_EQ("three", get("c/C.TXT"));

    // Every kind reaches the DOS calls' answers.
    put("c/OLD.TXT", "old");
    put("c/NEW.TXT", "new");
    struct row {
        io_op op;
        int error;
        // Held as a function so that the DOS call runs only after the loop has armed the fault for
        // its row.
        std::function<int()> call;
        int answer;
    } const rows[] = {
        {io_op::open, EACCES,
         [] {
             int h;
             return dos_open("OLD.TXT", open_read, h);
         },
         err_access_denied},
        {io_op::unlink, EACCES, [] { return dos_delete("OLD.TXT"); }, err_access_denied},
        {io_op::rename, EIO, [] { return dos_rename("OLD.TXT", "X.TXT"); }, err_general_failure},
        {io_op::link, EACCES, [] { return dos_link("OLD.TXT", "OLD.BAK"); }, err_access_denied},
        {io_op::fsync, EIO, [] { return dos_replace("NEW.TXT", "OLD.TXT"); }, err_write_fault},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(io_op_name(r.op));
        fault_setting g;
        g.op = r.op;
        g.error = r.error;
        g.persistent = true; // an open tries again with less access
        set_fault(g);
        EXPECT_EQ(r.answer, r.call());
        // Shows that the error came from the switch and not from a real failure that happens to
        // give the same answer.
        EXPECT_TRUE(fault_reached());
        clear_fault();
    }
    // None of the failed calls may leave a trace. For dos_replace this means that the fsync fails
    // before either file has been changed.
    EXPECT_EQ("old", get("c/OLD.TXT"));
    EXPECT_EQ("new", get("c/NEW.TXT"));
    EXPECT_FALSE(exists("c/OLD.BAK"));
}

// With any set, calls of different kinds share one count. The limit of 1000 is far above what one
// small file needs, so the switch counts without firing.
TEST_F(Faults, AnyKindCountsEveryCall) {
    fault_setting f;
    f.any = true;
    f.nth = 1000;
    set_fault(f);
    ASSERT_EQ(0, write_file("A.TXT", "one"));
    EXPECT_FALSE(fault_reached());
    // Opens, writes and locks make up the total, so writing a file uses no other kind.
    EXPECT_EQ(io_calls(io_op::open) + io_calls(io_op::write) + io_calls(io_op::lock),
              io_calls_total());
    EXPECT_GE(io_calls(io_op::lock), 1) << "the sharing markers";
    long total = io_calls_total();
    clear_fault();
    ASSERT_EQ(0, write_file("B.TXT", "two"));
    EXPECT_EQ(total, io_calls_total()) << "nothing counted while off";
}

// What a child that writes a file under fault `f` leaves: how it ended and the file.
struct child_end {
    // True only for SIGKILL; a normal exit or another signal leaves it false.
    bool killed = false;
    // Holds "(none)" when the file was not there, to tell that from a file created before the
    // process died.
    std::string file;
};

TEST_F(Faults, ACrashEndsTheProcessAtTheCallAndATornWriteHalfway) {
    // The fault is armed in a forked child because it kills the process that reaches it. The
    // parent's own switch stays off, so it can look at the file afterwards.
    auto run = [&](const char* setting) {
        fault_setting f;
        EXPECT_TRUE(parse_fault_setting(setting, f));
        pid_t pid = fork();
        if (pid == 0) {
            set_fault(f);
            write_file("T.TXT", "0123456789");
            // Leaves without running the exit handlers or flushing the output buffers copied from
            // the test runner.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        child_end e;
        e.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        e.file = exists("c/T.TXT") ? get("c/T.TXT") : "(none)";
        // Each run must start without the file. Truncating an existing one counts as a write, so a
        // leftover T.TXT would make the truncation, not the data, the first write. Removing a file
        // that is not there is no error.
        std::filesystem::remove(root / "c/T.TXT");
        return e;
    };
    child_end e = run("write:1:crash");
    EXPECT_TRUE(e.killed);
    EXPECT_EQ("", e.file) << "killed before the write";
    e = run("write:1:torn");
    EXPECT_TRUE(e.killed);
    // Five of the ten bytes were written before the kill.
    EXPECT_EQ("01234", e.file) << "half of it";
    e = run("open:1:crash");
    EXPECT_TRUE(e.killed);
    EXPECT_EQ("(none)", e.file);
    e = run("write:2:crash");
    EXPECT_FALSE(e.killed) << "no second write";
    EXPECT_EQ("0123456789", e.file);
}

// Both settings are tried in children, so neither the variable nor the armed switch stays behind
// in the test process. The exit status carries the verdict: 0 when the child saw what was
// expected.
TEST_F(Faults, TheEnvironmentSettingArmsTheSwitch) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv(env_fault, "write:1:EIO", 1);
        arm_fault_from_environment();
        _exit(write_file("E.TXT", "x") == err_general_failure && fault_reached() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    pid = fork();
    if (pid == 0) {
        // "first" is not a number, so the switch stays off and the write must succeed.
        setenv(env_fault, "write:first:EIO", 1);
        arm_fault_from_environment(); // reported and ignored
        _exit(write_file("E.TXT", "x") == 0 ? 0 : 1);
    }
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
