// The fault switch: its setting, the counts of host calls while it is armed, the slow path
// that decides each counted call, and the KVT_FAULT environment setting.
#include "platform/faults.h"

#include "platform/host_io.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace plat {
namespace detail {

// Lets a chosen host call fail, or kill the process, so that error and crash handling can be
// exercised. A setting, given by set_fault or read from the environment, starts fresh counts and
// arms the switch; fault_for then counts each call it is asked about and answers 0 or an error
// number. The counts stay readable after clear_fault, until the next set_fault.
fault_switch g_fault_switch;

namespace {

struct fault_state {
    fault_setting setting;
    long counted = 0; // calls of the counted kind (or of every kind)
    long calls[io_op_count] = {};
    bool reached = false;
};

fault_state& state() {
    static fault_state s;
    return s;
}

// SIGKILL cannot be caught and runs no exit handlers, so buffered stream output is lost as in a
// real crash.
[[noreturn]] void die() {
    kill(getpid(), SIGKILL);
    _exit(137); // not reached
}

} // namespace

int fault_for(io_op op, int torn_fd, const void* torn_buf, size_t torn_n) {
    fault_state& s = state();
    // Counted before the kind is compared, so io_calls also covers kinds the setting does not
    // name.
    ++s.calls[static_cast<int>(op)];
    const fault_setting& f = s.setting;
    if (!f.any && f.op != op) return 0;
    ++s.counted;
    // With nth 3, calls 1 and 2 pass and call 3 is hit; call 4 passes unless the setting is
    // persistent.
    if (s.counted < f.nth || (s.counted > f.nth && !f.persistent)) return 0;
    s.reached = true;
    switch (f.action) {
    case fault_action::fail: return f.error ? f.error : EIO;
    case fault_action::torn:
        if (op == io_op::write && torn_fd >= 0 && torn_n > 1) {
            // Half goes straight to the host, so 100 bytes leave 50 behind, and this write is not
            // counted itself.
            ssize_t put = ::write(torn_fd, torn_buf, torn_n / 2);
            (void)put;
        }
        die();
    case fault_action::crash: die();
    }
    return EIO;
}

} // namespace detail

const char* io_op_name(io_op op) {
    // Indexed by the value of io_op, so the order must follow the enum; parse_fault_setting looks
    // names up here too.
    static const char* const names[io_op_count] = {"open",   "read",   "write", "fsync",
                                                   "rename", "unlink", "link",  "lock"};
    int i = static_cast<int>(op);
    return i >= 0 && i < io_op_count ? names[i] : "?";
}

void set_fault(const fault_setting& f) {
    auto& s = detail::state();
    // Counts and the reached mark go back to zero before the switch is armed.
    s = detail::fault_state{};
    s.setting = f;
    detail::g_fault_switch.armed = true;
}

void clear_fault() {
    detail::g_fault_switch.armed = false;
}

bool fault_reached() {
    return detail::state().reached;
}

long io_calls(io_op op) {
    int i = static_cast<int>(op);
    return i >= 0 && i < io_op_count ? detail::state().calls[i] : 0;
}

long io_calls_total() {
    long n = 0;
    for (long c : detail::state().calls) n += c;
    return n;
}

// Reads "kind:nth:action", as in "write:2+:EIO", where "+" makes the fault persist from the second
// write on. `out` is changed only on success.
bool parse_fault_setting(const std::string& text, fault_setting& out) {
    size_t a = text.find(':');
    size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos || text.find(':', b + 1) != std::string::npos) return false;
    std::string op = text.substr(0, a), nth = text.substr(a + 1, b - a - 1),
                what = text.substr(b + 1);
    fault_setting f;
    if (op == "any") {
        f.any = true;
    } else {
        int i = 0;
        while (i < io_op_count && op != io_op_name(static_cast<io_op>(i))) ++i;
        if (i == io_op_count) return false;
        f.op = static_cast<io_op>(i);
    }
    if (!nth.empty() && nth.back() == '+') {
        f.persistent = true;
        nth.pop_back();
    }
    // Nine digits at most keep the number within a 32-bit long.
    if (nth.empty() || nth.size() > 9 || nth.find_first_not_of("0123456789") != std::string::npos)
        return false;
    f.nth = std::atol(nth.c_str());
    if (f.nth < 1) return false;
    static const struct {
        const char* name;
        int error;
    } errors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO},     {"EACCES", EACCES},
                  {"EPERM", EPERM},   {"EROFS", EROFS}, {"EDQUOT", EDQUOT}};
    if (what == "crash") {
        f.action = fault_action::crash;
    } else if (what == "torn") {
        f.action = fault_action::torn;
    } else {
        for (const auto& e : errors)
            if (what == e.name) f.error = e.error;
        // An error may also be a plain number of up to four digits; 0 is refused below.
        if (!f.error && !what.empty() && what.size() < 5 &&
            what.find_first_not_of("0123456789") == std::string::npos)
            f.error = std::atoi(what.c_str());
        if (f.error <= 0) return false;
    }
    out = f;
    return true;
}

void arm_fault_from_environment() {
    const char* v = std::getenv(env_fault);
    if (!v || !*v) return;
    fault_setting f;
    if (!parse_fault_setting(v, f)) {
        std::fprintf(stderr, "%s=%s cannot be read; no fault is set\n", env_fault, v);
        return;
    }
    set_fault(f);
}

} // namespace plat
