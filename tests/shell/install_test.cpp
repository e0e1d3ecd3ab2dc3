// Installing: the build installed into a DESTDIR holds the programs, the demo template and the
// man pages, and its qshel, started on a fresh home folder, makes the user's setup and
// reaches the file selector; the Debian package the build makes holds the same files.
#include "common/host_commands.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path build_dir = (fs::path(KVT_BIN_DIR) / "..").lexically_normal();

using hostcmd::sh_quote;

// Runs a command with its standard error joined to its output; answers its exit code.
int run(const std::string& command, std::string* output = nullptr) {
    std::string out;
    int rc = hostcmd::run_collecting(command + " 2>&1", out);
    if (output) *output = out;
    return rc;
}

// What an installation below /usr holds (paths without the leading /).
const char* const installed_files[] = {
    "usr/bin/qshel",
    "usr/bin/KVT",
    "usr/bin/pKVT",
    "usr/bin/kvtpdf",
    "usr/share/kvt/demo/qshel.cfg",
    "usr/share/kvt/demo/C/KVT/FORM.HLP",
    "usr/share/kvt/demo/C/KVT/DATA/SAMPLE.KVT",
    "usr/share/kvt/demo/C/KVT/ADD/SAMPLE.KVA",
    "usr/share/kvt/demo/C/KVT/DEF/DEFAULTS.KVT",
    "usr/share/kvt/demo/C/KVT/DEF/DEFAULTS.KVA",
    "usr/share/kvt/demo/C/KVT/PAK/",
    "usr/share/kvt/demo/C/KVT/DOC/",
    "usr/share/man/man1/qshel.1.gz",
    "usr/share/man/man1/KVT.1.gz",
    "usr/share/man/man1/pKVT.1.gz",
    "usr/share/man/man1/kvtpdf.1.gz",
};

TEST(Install, IntoADestdirAndStartedAsANewUser) {
    temp_folder t;
    const fs::path dest = t.path / "dest";
    std::string out;
    ASSERT_EQ(0, run("DESTDIR=" + sh_quote(dest.string()) + " cmake --install " +
                         sh_quote(build_dir.string()) + " --prefix /usr",
                     &out))
        << out;
    for (const char* f : installed_files) EXPECT_TRUE(fs::exists(dest / f)) << f;
    for (const char* page : {"qshel", "KVT", "pKVT", "kvtpdf"}) {
        const fs::path man = dest / "usr/share/man/man1" / (std::string(page) + ".1.gz");
        ASSERT_EQ(0, run("gzip -dc " + sh_quote(man.string()), &out));
        EXPECT_EQ(0u, out.find(".TH ")) << page;
        EXPECT_NE(std::string::npos, out.find(".SH NAME")) << page;
    }

    const std::string qshel = sh_quote((dest / "usr/bin/qshel").string());
    EXPECT_EQ(0, run(qshel + " --version", &out));
    EXPECT_EQ("qshel (KVT) 1.0.0\n", out);
    EXPECT_EQ(0, run(qshel + " --help", &out));
    EXPECT_NE(std::string::npos, out.find("usage: qshel")) << out;
    EXPECT_EQ(0, run(sh_quote((dest / "usr/bin/kvtpdf").string()) + " --version", &out));
    EXPECT_EQ("kvtpdf 1.0.0\n", out);

    // A new user: an empty home folder, no XDG variables.
    const fs::path home = t.path / "home";
    fs::create_directories(home);
    t.write("keys", "@snap selector Esc");
    const std::string start =
        "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME=" + sh_quote(home.string()) + " " + qshel +
        " --keys " + sh_quote((t.path / "keys").string()) + " --snapshots " +
        sh_quote((t.path / "snaps").string()) + " </dev/null";
    ASSERT_EQ(0, run(start, &out)) << out;
    EXPECT_NE(std::string::npos, out.find("made a new KVT setup: data in " + home.string() +
                                          "/.local/share/kvt, configuration in " + home.string() +
                                          "/.config/kvt/qshel.cfg"))
        << out;
    const std::string screen = hostcmd::read_file(t.path / "snaps" / "selector.txt");
    EXPECT_NE(std::string::npos, screen.find("KVT Reports")) << screen;
    EXPECT_NE(std::string::npos, screen.find("SAMPLE.KVT")) << screen;
    EXPECT_EQ(dest / "usr/bin/KVT", fs::read_symlink(home / ".local/share/kvt/C/KVT/KVT.EXE"));

    // The second start finds the setup and says nothing about it.
    ASSERT_EQ(0, run(start, &out)) << out;
    EXPECT_EQ(std::string::npos, out.find("made")) << out;
}

TEST(Install, TheDebianPackageHoldsTheInstallation) {
    temp_folder t;
    std::string out;
    ASSERT_EQ(0,
              run("cpack -G DEB --config " + sh_quote((build_dir / "CPackConfig.cmake").string()) +
                      " -B " + sh_quote(t.path.string()),
                  &out))
        << out;
    std::string listing;
    fs::path found;
    for (const auto& e : fs::directory_iterator(t.path))
        if (e.path().extension() == ".deb") found = e.path();
    ASSERT_FALSE(found.empty()) << out;
    ASSERT_EQ(0, run("dpkg-deb -c " + sh_quote(found.string()), &listing));
    std::set<std::string> paths; // the package's paths, without the leading "./"
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find(" ./");
        if (at != std::string::npos) paths.insert(line.substr(at + 3, line.find(" -> ") - at - 3));
    }
    for (const char* f : installed_files) EXPECT_EQ(1u, paths.count(f)) << f;
    ASSERT_EQ(0, run("dpkg-deb -f " + sh_quote(found.string()) + " Package Version Depends", &out));
    EXPECT_NE(std::string::npos, out.find("Package: kvt\n")) << out;
    EXPECT_NE(std::string::npos, out.find("Version: 1.0.0\n")) << out;
    for (const char* dep : {"libcairo2", "libtinfo6", "fonts-dejavu-core"})
        EXPECT_NE(std::string::npos, out.find(dep)) << out;
}

} // namespace
