// The fault and crash loops over one operation that writes files: the operation is run again
// and again with the platform's fault switch set at its host call 1, 2, 3, ... until a run
// completes without reaching the fault. The fault loop makes that call fail (once, or from
// that call on) with an error, in the test's own process or, for an operation that may end
// the program, in a child; the crash loop kills a child at the call, and in the middle of
// each write. The parent puts the old files in place before every run and checks the disk
// after it. The figures (fault points per operation and kind of call) go to the test log.
//
// KVT_FAULT_SWEEP=full (make faults) adds the error modes that make test leaves out.
#pragma once
#include "platform/dos_files.h"
#include "platform/faults.h"
#include "platform/keyboard.h"
#include "platform/session.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace sweep {

// What one run came to.
struct outcome {
    bool reached = false;   // the fault came
    bool completed = false; // the operation says it did what was asked
    bool told = false;      // the user was told of a failure (the operation's told probe)
    bool killed = false;    // a crash point: the child was killed at the call
    int exit_code = -1;     // the operation ended the program with this code; -1: it returned
    long calls[plat::io_op_count] = {};
};

// What the child answers: `completed` and `told` as the operation knows them.
struct result {
    bool completed = false;
    bool told = false;
};

struct operation {
    std::string name;
    // In the parent before every run: the old files in place.
    std::function<void()> prepare;
    // In the child: the operation itself, with whatever answers its questions need.
    std::function<result()> run;
    // In the child, when the operation returns or ends the program: whether the user has
    // been told of a failure (a question was shown); optional.
    std::function<bool()> told;
    // In the parent after every run: the disk as the run left it. `point` names the fault.
    std::function<void(const outcome& o, const std::string& point)> check;
    // The operation may end the program (a fatal message): the fault loop runs each point in
    // a child too, as the crash loop always does. Otherwise it runs in the test's process.
    bool may_exit = false;
};

// Fault points covered: runs that reached their fault, and the calls of each kind that the
// operation makes when nothing fails.
struct figures {
    long points = 0;
    long runs = 0;
    long calls[plat::io_op_count] = {};
};

inline bool full_sweep() {
    const char* v = std::getenv("KVT_FAULT_SWEEP");
    return v && std::strcmp(v, "full") == 0;
}

inline std::string describe(const plat::fault_setting& f) {
    std::string s = f.any ? "any" : plat::io_op_name(f.op);
    s += ":" + std::to_string(f.nth) + (f.persistent ? "+" : "") + ":";
    switch (f.action) {
    case plat::fault_action::crash: return s + "crash";
    case plat::fault_action::torn: return s + "torn";
    case plat::fault_action::fail:
        return s + (f.error == ENOSPC   ? "ENOSPC"
                    : f.error == EIO    ? "EIO"
                    : f.error == EACCES ? "EACCES"
                                        : std::to_string(f.error));
    }
    return s;
}

namespace detail {

// The child's report, written to the pipe when the operation returns or the program exits.
struct report_record {
    bool reached, completed, told, returned;
    long calls[plat::io_op_count];
};

inline int& report_fd() {
    static int fd = -1;
    return fd;
}

inline std::function<bool()>& told_probe() {
    static std::function<bool()> probe;
    return probe;
}

inline void send(bool completed, bool told, bool returned) {
    int& fd = report_fd();
    if (fd < 0) return;
    bool reached = plat::fault_reached();
    plat::clear_fault();
    if (told_probe()) told = told || told_probe()();
    report_record r{reached, completed, told, returned, {}};
    for (int i = 0; i < plat::io_op_count; ++i) r.calls[i] = plat::io_calls(plat::io_op(i));
    ssize_t put = write(fd, &r, sizeof r);
    (void)put;
    close(fd);
    fd = -1;
}

// Every way out of the child through the personality reports what it knows.
inline void send_at_exit() {
    send(false, false, false);
}

} // namespace detail

// Answers the questions of a run: the given keys, then Enter (which retries a question and
// closes an exit message); ends the child after a number of reads that only a question asked
// for ever would take.
struct answer_keys : plat::key_source {
    std::vector<uint16_t> keys;
    size_t next = 0;
    int reads = 0;
    explicit answer_keys(std::vector<uint16_t> k) : keys(std::move(k)) {
        plat::set_key_source(this);
    }
    ~answer_keys() override { plat::set_key_source(nullptr); }
    bool waiting() override { return false; }
    uint16_t read() override {
        if (++reads > 40) {
            std::fprintf(stderr, "sweep: a question is asked again and again\n");
            _exit(99);
        }
        return next < keys.size() ? keys[next++] : 0x1C0D;
    }
    bool wait(int) override { return true; }
};

// One run of `op` in the test's own process with fault `f`.
inline outcome run_here(const operation& op, const plat::fault_setting& f) {
    op.prepare();
    plat::set_fault(f);
    result r = op.run();
    outcome o;
    o.reached = plat::fault_reached();
    plat::clear_fault();
    o.completed = r.completed;
    o.told = r.told || (op.told && op.told());
    for (int i = 0; i < plat::io_op_count; ++i) o.calls[i] = plat::io_calls(plat::io_op(i));
    return o;
}

// One run of `op` in a child with fault `f`.
inline outcome run_in_child(const operation& op, const plat::fault_setting& f) {
    op.prepare();
    int p[2];
    if (pipe(p) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        detail::report_fd() = p[1];
        plat::on_exit(detail::send_at_exit);
        // An exit goes no further than the handlers registered so far (the leak check at
        // the end of a sanitized process would take longer than the run).
        ::on_exit([](int status, void*) { _exit(status); }, nullptr);
        detail::told_probe() = op.told;
        plat::set_fault(f);
        result r = op.run();
        detail::send(r.completed, r.told, true);
        _exit(0);
    }
    close(p[1]);
    detail::report_record rec{};
    ssize_t got = 0;
    for (;;) {
        ssize_t n = read(p[0], reinterpret_cast<char*>(&rec) + got, sizeof rec - got);
        if (n > 0) got += n;
        if (n == 0 || got == static_cast<ssize_t>(sizeof rec) || (n < 0 && errno != EINTR)) break;
    }
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome o;
    if (WIFSIGNALED(status)) {
        o.killed = true;
        o.reached = WTERMSIG(status) == SIGKILL && f.action != plat::fault_action::fail;
        if (!o.reached)
            ADD_FAILURE() << op.name << " " << describe(f) << ": the child died by signal "
                          << WTERMSIG(status);
        return o;
    }
    if (got != static_cast<ssize_t>(sizeof rec)) {
        ADD_FAILURE() << op.name << " " << describe(f) << ": the child reported nothing (status "
                      << status << ")";
        return o;
    }
    o.reached = rec.reached;
    o.completed = rec.completed;
    o.told = rec.told;
    if (!rec.returned) {
        o.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::memcpy(o.calls, rec.calls, sizeof o.calls);
    return o;
}

inline void print_figures(const char* loop, const std::string& name, const figures& fig) {
    std::string per;
    for (int i = 0; i < plat::io_op_count; ++i)
        if (fig.calls[i])
            per += std::string(per.empty() ? "" : ", ") + plat::io_op_name(plat::io_op(i)) + " " +
                   std::to_string(fig.calls[i]);
    std::printf("[%s] %s: %ld fault points in %ld runs (calls: %s)\n", loop, name.c_str(),
                fig.points, fig.runs, per.c_str());
    std::fflush(stdout);
}

// Runs from call 1 on with `base` until a run no longer reaches its fault; answers the runs
// that reached it.
inline long loop_from_one(const operation& op, plat::fault_setting base, figures& fig) {
    long reached = 0;
    const bool child = op.may_exit || base.action != plat::fault_action::fail;
    for (base.nth = 1; base.nth < 100000; ++base.nth) {
        outcome o = child ? run_in_child(op, base) : run_here(op, base);
        ++fig.runs;
        std::string point = describe(base);
        op.check(o, point);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << op.name << ": first failure at " << point;
            return reached;
        }
        if (!o.reached) {
            for (int i = 0; i < plat::io_op_count; ++i)
                if (o.calls[i] > fig.calls[i]) fig.calls[i] = o.calls[i];
            break;
        }
        ++reached;
    }
    return reached;
}

// The fault loop: every host call of the operation fails in turn with each error, once and
// (for the errors that can last: a full disk, a drive gone) from that call on.
// Durability is not what the loops look at (a killed process loses no written data), so
// the host's syncs are left out while they run; the fault switch still sees every one.
struct no_syncs {
    no_syncs() {
        plat::set_host_sync([](int) { return 0; });
    }
    ~no_syncs() { plat::set_host_sync(nullptr); }
};

inline figures fault_loop(const operation& op) {
    no_syncs quick;
    figures fig;
    struct mode {
        int error;
        bool persistent;
    };
    // A call that fails once, and a disk that stays full; make faults adds the rest.
    std::vector<mode> modes = {{EIO, false}, {ENOSPC, true}};
    if (full_sweep())
        modes.insert(modes.end(), {{EACCES, false}, {EIO, true}, {ENOSPC, false}, {EACCES, true}});
    for (const mode& m : modes) {
        plat::fault_setting f;
        f.any = true;
        f.error = m.error;
        f.persistent = m.persistent;
        long n = loop_from_one(op, f, fig);
        if (m.error == EIO && !m.persistent) fig.points = n; // every call is one point
        if (::testing::Test::HasFailure()) break;
    }
    print_figures("fault loop", op.name, fig);
    return fig;
}

// The crash loop: the child killed at every host call, and in the middle of every write.
inline figures crash_loop(const operation& op) {
    no_syncs quick;
    figures fig;
    plat::fault_setting f;
    f.any = true;
    f.action = plat::fault_action::crash;
    fig.points = loop_from_one(op, f, fig);
    if (!::testing::Test::HasFailure()) {
        plat::fault_setting t;
        t.op = plat::io_op::write;
        t.action = plat::fault_action::torn;
        loop_from_one(op, t, fig);
    }
    print_figures("crash loop", op.name, fig);
    return fig;
}

} // namespace sweep
