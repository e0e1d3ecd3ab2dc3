// Whole-program runs for the end-to-end tests: a fresh demo setup in a temporary folder,
// qshel run headless with a key script, and the snapshots it leaves.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

inline std::string bin(const char* name) {
    return std::string(KVT_BIN_DIR) + "/" + name;
}

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_file(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Quotes one word for /bin/sh (the test runner only; the product never uses a shell).
inline std::string sh_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A demo setup made by `qshel --demo` in a fresh temporary folder.
struct demo_setup {
    fs::path root;
    fs::path snaps;
    explicit demo_setup(const std::string& name) {
        root = fs::path(::testing::TempDir()) / ("kvt_e2e_" + name);
        fs::remove_all(root);
        snaps = root.string() + "_snaps";
        fs::remove_all(snaps);
        fs::create_directories(snaps);
        int rc =
            run(sh_quote(bin("qshel")) + " --demo " + sh_quote(root.string()) + " >/dev/null 2>&1");
        EXPECT_EQ(0, rc) << "qshel --demo failed";
    }
    fs::path config() const { return root / "qshel.cfg"; }
    void append_config(const std::string& lines) const {
        std::ofstream out(config(), std::ios::app);
        out << "\n" << lines << "\n";
    }
    // Runs qshel headless with `script`; answers its exit code.
    int run_keys(const std::string& script, const std::string& command_line = "") const {
        write_file(root.string() + "_script.txt", script);
        std::string cmd = sh_quote(bin("qshel")) + " --config " + sh_quote(config().string()) +
                          " --keys " + sh_quote(root.string() + "_script.txt") + " --snapshots " +
                          sh_quote(snaps.string());
        if (!command_line.empty()) cmd += " " + sh_quote(command_line);
        return run(cmd + " </dev/null >" + sh_quote(root.string() + "_out.txt") + " 2>&1");
    }
    // Row `r` of snapshot `name`, without trailing blanks.
    std::string row(const std::string& name, int r) const {
        std::istringstream in(read_file(snaps / (name + ".txt")));
        std::string line;
        for (int i = 0; i <= r && std::getline(in, line); ++i) {
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }
    std::string screen(const std::string& name) const { return read_file(snaps / (name + ".txt")); }
    bool has_snapshot(const std::string& name) const { return fs::exists(snaps / (name + ".txt")); }
};

} // namespace e2e
