// Host services for qshel: private folder, environment, interactive signals, own location.
#include "platform/shell_host.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

void ignore_signal(int) {}

} // namespace

std::string make_private_folder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    std::string templ = base + "/qshel-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

void set_env(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

void unset_env(const char* name) {
    unsetenv(name);
}

void hold_interactive_signals(bool hold) {
    struct sigaction sa {};
    sa.sa_handler = hold ? ignore_signal : SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
}

std::string own_executable_folder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

} // namespace plat
