// The fault switch of the DOS file services, for the test suite only: it makes the Nth host
// open, read, write, fsync, rename, unlink, link or lock call fail with a chosen error, or
// ends the process at that call as a crash would. Set by a test through set_fault, or for a
// whole program by the environment setting KVT_FAULT (read by init()). Off, it costs one
// predictable branch per call.
#pragma once
#include <string>

namespace plat {

// The kinds of host call that can be made to fail. Truncation counts as a write; the sharing
// markers and byte-range locks (set and probe) count as lock calls.
enum class io_op { open, read, write, fsync, rename, unlink, link, lock };
inline constexpr int io_op_count = 8;
const char* io_op_name(io_op op);

// What the fault does when its call comes.
enum class fault_action {
    fail,  // the call fails with `error` (a host errno: ENOSPC, EIO, EACCES, ...)
    crash, // the process is killed (SIGKILL) before the call is made
    torn,  // a write puts the first half of its bytes, then the process is killed
};

struct fault_setting {
    bool any = false;        // count every kind of call, not only `op`
    io_op op = io_op::write; // the kind counted when not `any`
    long nth = 1;            // the counted call that fails, from 1
    bool persistent = false; // that call and every later counted call fail
    fault_action action = fault_action::fail;
    int error = 0; // host errno for fault_action::fail
};

// Arms the switch; the counts start again from 0.
void set_fault(const fault_setting& f);
// Disarms it (the counts stay readable).
void clear_fault();
// Whether the armed fault has come to its call since set_fault.
bool fault_reached();
// Host calls of kind `op` made since set_fault (counted only while armed).
long io_calls(io_op op);
// All host calls counted since set_fault.
long io_calls_total();

// The environment setting: "OP:N:ERROR", OP one of open, read, write, fsync, rename, unlink,
// link, lock or any; N the call from 1, with "+" after it for that call and every later one;
// ERROR one of ENOSPC, EIO, EACCES (or a number), crash or torn. "write:3:ENOSPC" fails the
// third write, "any:12:crash" kills the process at its twelfth call.
inline constexpr const char* env_fault = "KVT_FAULT";
bool parse_fault_setting(const std::string& text, fault_setting& out);
// Arms the switch from KVT_FAULT when it is set (init() calls it); a setting that cannot be
// read is reported on standard error and ignored.
void arm_fault_from_environment();

} // namespace plat
