// Host services for qshel: environment, interactive signals, own location.
#include "platform/shell_host.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

// Wraps the environment calls, the SIGINT and SIGQUIT actions and the /proc/self/exe link. Holding
// installs an empty handler and keeps the previous actions in one static record, from which
// releasing restores them.
void ignore_signal(int) {}

struct held_signals {
    bool held = false;
    struct sigaction before[2] = {};
};

held_signals& held() {
    static held_signals h;
    return h;
}

} // namespace

void set_env(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

void unset_env(const char* name) {
    unsetenv(name);
}

void hold_interactive_signals(bool hold) {
    auto& h = held();
    const int signals[2] = {SIGINT, SIGQUIT};
    // Without this, a second hold would save ignore_signal as the earlier action, and the release
    // could not bring the real one back.
    if (hold == h.held) return;
    h.held = hold;
    for (int i = 0; i < 2; ++i) {
        if (!hold) {
            sigaction(signals[i], &h.before[i], nullptr);
            continue;
        }
        struct sigaction sa {};
        sa.sa_handler = ignore_signal;
        sigemptyset(&sa.sa_mask);
        // A signal caught while held does not make a restartable call fail with EINTR.
        sa.sa_flags = SA_RESTART;
        sigaction(signals[i], &sa, &h.before[i]);
    }
}

std::string own_executable_folder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

} // namespace plat
