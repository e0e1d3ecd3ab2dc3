// `qshel --demo`: a fresh copy of the bundled demo wired to this build's programs, help file
// and demo reports, the refusal of a folder in use, and where the bundled demo is looked for.
#include "platform/config.h"
#include "shell/demo.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// These tests run shell::make_demo from a source folder into temporary folders and look at the
// tree it leaves behind, then check how shell::demo_source picks the source folder. A copy has two
// inputs: the bundled template, and built files taken from a "demo" folder beside the bin folder.
// The program entries are symbolic links into the bin folder, so a copy depends on the path given
// there. The last test changes the process environment and clears it again.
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
    // read_symlink gives the target as stored in the link, without following it, so it must equal
    // the path built from bin exactly.
    EXPECT_EQ(bin / "KVT", fs::read_symlink(dest / "C" / "KVT" / "KVT.EXE"));
    EXPECT_EQ(bin / "pKVT", fs::read_symlink(dest / "C" / "KVT" / "PKVT.EXE"));
    EXPECT_EQ(bin / "kvtpdf", fs::read_symlink(dest / "C" / "KVT" / "KVTPDF.EXE"));
    // Unlike is_symlink, exists follows the link and fails if it dangles.
    EXPECT_TRUE(fs::exists(dest / "C" / "KVT" / "KVT.EXE")); // the build made the program
    EXPECT_FALSE(fs::exists(dest / "help")); // the sources of the built files stay behind
    EXPECT_FALSE(fs::exists(dest / "data"));
    // file_size throws when a file is missing, so a file that was not copied also ends the test
    // here.
    for (const char* name : shell::built_demo_files) // the help file and the demo reports
        EXPECT_EQ(fs::file_size(bin / ".." / "demo" / name),
                  fs::file_size(dest / "C" / "KVT" / name))
            << name;

    // The copied configuration works from its new folder.
    plat::shell_config cfg;
    ASSERT_TRUE(plat::read_config((dest / "qshel.cfg").string(), cfg, error)) << error;
    ASSERT_FALSE(cfg.drives.empty());
    EXPECT_EQ('C', cfg.drives[0].letter);
    // The drive's host folder must lie in the copy, not in the bundled source.
    EXPECT_EQ((dest / "C").string(), cfg.drives[0].host);
    EXPECT_EQ("C:\\KVT\\", cfg.current);
}

TEST(Demo, EmptyFolderIsTakenAndAFolderInUseIsRefused) {
    temp_folder t;
    std::string error;
    // t.path already exists but holds nothing, which is accepted.
    ASSERT_TRUE(shell::make_demo(bundled, t.path, bin, error)) << error;

    temp_folder used;
    used.write("notes.txt", "mine");
    EXPECT_FALSE(shell::make_demo(bundled, used.path, bin, error));
    EXPECT_NE(std::string::npos, error.find("exists and is not empty")) << error;
    // A refusal must come before anything is copied, so the user's folder gets no configuration
    // file.
    EXPECT_FALSE(fs::exists(used.path / "qshel.cfg"));

    std::string file = used.write("plain", "x");
    EXPECT_FALSE(shell::make_demo(bundled, file, bin, error));
    EXPECT_NE(std::string::npos, error.find("not a folder")) << error;

    // The destination is new and acceptable here, so the failure can come from the source alone.
    EXPECT_FALSE(shell::make_demo(t.path / "nothing", used.path / "new", bin, error));
    EXPECT_NE(std::string::npos, error.find("no demo setup")) << error;
}

TEST(Demo, BuiltFilesAreCopiedFromNextToTheBinFolderWhenThere) {
    temp_folder build;
    std::string error;
    temp_folder without;
    // Nothing has been built below build.path yet. The copy still succeeds and simply lacks the
    // built files.
    ASSERT_TRUE(shell::make_demo(bundled, without.path / "d", build.path / "bin", error)) << error;
    EXPECT_FALSE(fs::exists(without.path / "d" / "C" / "KVT" / "FORM.HLP"));
    EXPECT_TRUE(fs::is_empty(without.path / "d" / "C" / "KVT" / "DEF"));

    build.write("demo/FORM.HLP", "built help");
    build.write("demo/DEF/DEFAULTS.KVT", "built defaults");
    build.write("demo/ADD/SAMPLE.KVA", "built addendum");
    // This file lies in the built demo folder but must not be copied, which shows that the folder
    // is not taken over wholesale.
    build.write("demo/DATA/OTHER.KVT", "not a demo file");
    temp_folder with;
    ASSERT_TRUE(shell::make_demo(bundled, with.path / "d", build.path / "bin", error)) << error;
    // A missing file gives an empty string, so the comparison fails with a readable message.
    auto first_line = [&](const char* name) {
        std::ifstream in(with.path / "d" / "C" / "KVT" / name);
        std::string got;
        std::getline(in, got);
        return got;
    };
    EXPECT_EQ("built help", first_line("FORM.HLP"));
    EXPECT_EQ("built defaults", first_line("DEF/DEFAULTS.KVT"));
    EXPECT_EQ("built addendum", first_line("ADD/SAMPLE.KVA"));
    EXPECT_FALSE(fs::exists(with.path / "d" / "C" / "KVT" / "DEF" / "DEFAULTS.KVA"));
    EXPECT_FALSE(fs::exists(with.path / "d" / "C" / "KVT" / "DATA" / "OTHER.KVT"));
}

TEST(Demo, SourceFolderIsFoundFromTheExecutable) {
    // A value inherited from the caller's environment would override the folder derived from the
    // executable.
    unsetenv(shell::env_demo_source);
    EXPECT_EQ(fs::path("/x/demo"), shell::demo_source("", "/x/build/bin"));
    setenv(shell::env_demo_source, "/from/env", 1);
    EXPECT_EQ(fs::path("/from/env"), shell::demo_source("", "/x/build/bin"));
    // The explicit argument wins even while the variable is set.
    EXPECT_EQ(fs::path("/opt"), shell::demo_source("/opt", "/x/build/bin"));
    unsetenv(shell::env_demo_source);
}

} // namespace
