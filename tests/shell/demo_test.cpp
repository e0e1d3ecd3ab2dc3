// `qshel --demo`: a fresh copy of the bundled demo wired to this build's programs and help
// file, the refusal of a folder in use, and where the bundled demo is looked for.
#include "platform/config.h"
#include "shell/demo.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

const fs::path bundled = fs::path(KVT_SOURCE_DIR) / "demo";
const fs::path bin = KVT_BIN_DIR;

TEST(Demo, FreshCopyIsWiredToThisBuild) {
    temp_folder t;
    fs::path dest = t.path / "demo-copy";
    std::string error;
    ASSERT_TRUE(shell::make_demo(bundled, dest, bin, error)) << error;

    for (const char* dir : {"DATA", "DEF", "DOC", "ADD", "PIM", "PAK"}) {
        EXPECT_TRUE(fs::is_directory(dest / "C" / "KVT" / dir)) << dir;
        EXPECT_FALSE(fs::exists(dest / "C" / "KVT" / dir / ".keep")) << dir;
    }
    EXPECT_TRUE(fs::is_symlink(dest / "C" / "KVT" / "KVT.EXE"));
    EXPECT_EQ(bin / "KVT", fs::read_symlink(dest / "C" / "KVT" / "KVT.EXE"));
    EXPECT_EQ(bin / "pKVT", fs::read_symlink(dest / "C" / "KVT" / "PKVT.EXE"));
    EXPECT_TRUE(fs::exists(dest / "C" / "KVT" / "KVT.EXE")); // the build made the program
    EXPECT_FALSE(fs::exists(dest / "help"));                 // the help source stays behind
    EXPECT_EQ(fs::file_size(bin / ".." / "demo" / "FORM.HLP"),
              fs::file_size(dest / "C" / "KVT" / "FORM.HLP"));

    // The copied configuration works from its new folder.
    plat::shell_config cfg;
    ASSERT_TRUE(plat::read_config((dest / "qshel.cfg").string(), cfg, error)) << error;
    ASSERT_FALSE(cfg.drives.empty());
    EXPECT_EQ('C', cfg.drives[0].letter);
    EXPECT_EQ((dest / "C").string(), cfg.drives[0].host);
    EXPECT_EQ("C:\\KVT\\", cfg.current);
}

TEST(Demo, EmptyFolderIsTakenAndAFolderInUseIsRefused) {
    temp_folder t;
    std::string error;
    ASSERT_TRUE(shell::make_demo(bundled, t.path, bin, error)) << error;

    temp_folder used;
    used.write("notes.txt", "mine");
    EXPECT_FALSE(shell::make_demo(bundled, used.path, bin, error));
    EXPECT_NE(std::string::npos, error.find("exists and is not empty")) << error;
    EXPECT_FALSE(fs::exists(used.path / "qshel.cfg"));

    std::string file = used.write("plain", "x");
    EXPECT_FALSE(shell::make_demo(bundled, file, bin, error));
    EXPECT_NE(std::string::npos, error.find("not a folder")) << error;

    EXPECT_FALSE(shell::make_demo(t.path / "nothing", used.path / "new", bin, error));
    EXPECT_NE(std::string::npos, error.find("no demo setup")) << error;
}

TEST(Demo, HelpFileIsCopiedFromNextToTheBinFolderWhenBuilt) {
    temp_folder build;
    std::string error;
    temp_folder without;
    ASSERT_TRUE(shell::make_demo(bundled, without.path / "d", build.path / "bin", error)) << error;
    EXPECT_FALSE(fs::exists(without.path / "d" / "C" / "KVT" / "FORM.HLP"));

    build.write("demo/FORM.HLP", "built help");
    temp_folder with;
    ASSERT_TRUE(shell::make_demo(bundled, with.path / "d", build.path / "bin", error)) << error;
    std::ifstream in(with.path / "d" / "C" / "KVT" / "FORM.HLP");
    std::string got;
    std::getline(in, got);
    EXPECT_EQ("built help", got);
}

TEST(Demo, SourceFolderIsFoundFromTheExecutable) {
    unsetenv(shell::env_demo_source);
    EXPECT_EQ(fs::path("/x/demo"), shell::demo_source("", "/x/build/bin"));
    setenv(shell::env_demo_source, "/from/env", 1);
    EXPECT_EQ(fs::path("/from/env"), shell::demo_source("", "/x/build/bin"));
    EXPECT_EQ(fs::path("/opt"), shell::demo_source("/opt", "/x/build/bin"));
    unsetenv(shell::env_demo_source);
}

} // namespace
