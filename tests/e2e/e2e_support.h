// Whole-program runs for the end-to-end tests: a fresh demo setup in a temporary folder,
// qshel run headless with a key script, and the snapshots it leaves.
#pragma once
#include "common/host_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

using hostcmd::bin;
using hostcmd::read_file;
using hostcmd::run;
using hostcmd::sh_quote;
using hostcmd::write_file;

// A demo setup made by `qshel --demo` from the source tree's demo folder, in a folder of its
// own under the test temporary folder (made by mkdtemp, so runs at once never share one) that
// goes away with the setup: the demo in root, the snapshots in snaps, and beside them the key
// script and qshel's output of the last run_keys. A failed set-up ends the test.
struct demo_setup {
    fs::path base;
    fs::path root;
    fs::path snaps;
    explicit demo_setup(const std::string& name) {
        std::string tag = name; // a folder name whatever the test calls it
        for (char& c : tag)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        std::string templ = ::testing::TempDir() + "kvt_e2e_" + tag + "_XXXXXX";
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a folder " + templ);
        base = templ;
        root = base / "demo";
        snaps = root.string() + "_snaps";
        fs::create_directories(snaps);
        bool made = false;
        set_up(made);
        if (!made) {
            std::error_code ec;
            fs::remove_all(base, ec); // no destructor runs for a setup that was never made
            throw std::runtime_error("demo set-up failed");
        }
    }
    ~demo_setup() {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    demo_setup(const demo_setup&) = delete;
    demo_setup& operator=(const demo_setup&) = delete;

    // Runs qshel --demo; `made` tells whether it worked.
    void set_up(bool& made) const {
        const std::string log = root.string() + "_demo.txt";
        int rc =
            run(sh_quote(bin("qshel")) + " --demo " + sh_quote(root.string()) + " --demo-source " +
                sh_quote(std::string(KVT_SOURCE_DIR) + "/demo") + " >" + sh_quote(log) + " 2>&1");
        ASSERT_EQ(0, rc) << "qshel --demo failed:\n" << read_file(log);
        ASSERT_TRUE(fs::exists(config())) << "qshel --demo made no " << config();
        made = true;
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
    // What qshel wrote to standard output and standard error in the last run_keys.
    std::string output() const { return read_file(root.string() + "_out.txt"); }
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
