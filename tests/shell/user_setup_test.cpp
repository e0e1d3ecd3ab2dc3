// The installed qshel's own folders: the XDG folders, the template's configuration rebased
// onto the data folder, and the first start that makes both (and only what is missing).
#include "platform/config.h"
#include "shell/user_setup.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These tests check how the shell finds or makes its configuration, from the text rewriting up to
// the files on disk. Tests that change HOME or the XDG variables hold an env_guard, so that the
// process's environment is restored before the next test runs. The setup itself is driven through
// default_config, which is judged by its answer, the configuration path, the note, the error text
// and the files it leaves. The first-start test copies its template from this source folder, so
// the bundled configuration is also parsed by plat::read_config.
const fs::path bundled = fs::path(KVT_SOURCE_DIR) / "demo";

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string,
// so a missing file shows up as a failed comparison.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets environment variables for one test and puts the old values back.
struct env_guard {
    // One entry for each call of set, in call order; the same name may occur twice. nullopt
    // records that the variable was not set, which is different from set but empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void set(const char* name, const char* value) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be good after the change.
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        // A null value removes the variable.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~env_guard() {
        // Newest first, because a name may be set twice: XDG_CONFIG_HOME saves its real value,
        // then "/cfg". Going backwards puts "/cfg" back and then the real value; going forwards
        // would leave "/cfg" behind.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
    }
};

TEST(UserSetup, RebasedConfiguration) {
    // The relative paths C, "my reports", PRINTER.TXT and F must move below the data folder. The
    // comment, the absolute path, the command device and the location line must come out
    // unchanged, and the last line has no newline before or after.
    const std::string text = "# drive C C stays a comment\n"
                             "drive C C\n"
                             "drive d \"my reports\" remote   # a comment\n"
                             "drive E /srv/kvt\n"
                             "device PRN file PRINTER.TXT\n"
                             "Device LPT2 command kvtpdf --dir out\n"
                             "location DATPATH C:\\KVT\\DATA\\\n"
                             "drive F F";
    std::string out, error;
    ASSERT_TRUE(shell::rebase_config(text, "/home/u/.local/share/kvt", out, error)) << error;
    EXPECT_EQ("# drive C C stays a comment\n"
              "drive C \"/home/u/.local/share/kvt/C\"\n"
              "drive d \"/home/u/.local/share/kvt/my reports\" remote   # a comment\n"
              "drive E /srv/kvt\n"
              "device PRN file \"/home/u/.local/share/kvt/PRINTER.TXT\"\n"
              "Device LPT2 command kvtpdf --dir out\n"
              "location DATPATH C:\\KVT\\DATA\\\n"
              "drive F \"/home/u/.local/share/kvt/F\"",
              out);
    // Rebased paths are written in double quotes, so a data folder with a quote in its own name is
    // refused with an error text.
    EXPECT_FALSE(shell::rebase_config("drive C C\n", "/home/u/\"odd\"", out, error));
    EXPECT_FALSE(error.empty());
}

TEST(UserSetup, XdgFoldersCountOnlyWhenAbsolute) {
    env_guard env;
    env.set("HOME", "/home/u");
    env.set("XDG_CONFIG_HOME", "/cfg");
    // A relative value counts as unset, so the data folder falls back to the one below HOME.
    env.set("XDG_DATA_HOME", "relative/data");
    shell::user_folders f = shell::user_folders_from_env();
    EXPECT_EQ(fs::path("/cfg/kvt/qshel.cfg"), f.config_file);
    EXPECT_EQ(fs::path("/home/u/.local/share/kvt"), f.data);
    env.set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(fs::path("/home/u/.config/kvt/qshel.cfg"),
              shell::user_folders_from_env().config_file);
    // XDG_DATA_HOME is still relative here, so without HOME nothing is left to build the data
    // folder from and its path is empty.
    env.set("HOME", nullptr);
    EXPECT_TRUE(shell::user_folders_from_env().data.empty());
}

TEST(UserSetup, ABuildTreeQshelReadsTheCurrentFolder) {
    temp_folder t;
    std::string config, note, error;
    // No share/kvt/demo lies beside this bin folder, so the answer is the bare file name, and the
    // note stays empty.
    ASSERT_TRUE(shell::default_config(t.path / "bin", config, note, error)) << error;
    EXPECT_EQ("qshel.cfg", config);
    EXPECT_EQ("", note);
}

TEST(UserSetup, FirstStartMakesTheSetupOnce) {
    temp_folder t;
    // An installed layout: prefix/bin and the template in prefix/share/kvt/demo.
    const fs::path bin = t.path / "prefix" / "bin";
    const fs::path tmpl = t.path / "prefix" / "share" / "kvt" / "demo";
    fs::create_directories(bin);
    fs::create_directories(tmpl);
    // Just the configuration and the C tree are taken from the demo folder.
    fs::copy(bundled / "qshel.cfg", tmpl / "qshel.cfg");
    fs::copy(bundled / "C", tmpl / "C", fs::copy_options::recursive);
    // Known content, to tell later whether the data was copied from the template or left alone.
    t.write("prefix/share/kvt/demo/C/KVT/DATA/SAMPLE.KVT", "sample");
    env_guard env;
    // Both roots point into the temporary folder, so the setup can't write into the real home of
    // whoever runs the test. With XDG_CONFIG_HOME unset the configuration goes below HOME/.config.
    env.set("HOME", (t.path / "home").c_str());
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_DATA_HOME", (t.path / "xdg-data").c_str());
    const fs::path cfg_file = t.path / "home" / ".config" / "kvt" / "qshel.cfg";
    const fs::path data = t.path / "xdg-data" / "kvt";

    std::string config, note, error;
    ASSERT_TRUE(shell::default_config(bin, config, note, error)) << error;
    EXPECT_EQ(cfg_file.string(), config);
    EXPECT_NE(std::string::npos, note.find(data.string())) << note;
    EXPECT_NE(std::string::npos, note.find(cfg_file.string())) << note;
    EXPECT_EQ("sample", read(data / "C" / "KVT" / "DATA" / "SAMPLE.KVT"));
    // read_symlink reads the link without following it, so bin/KVT needn't exist, and this test
    // doesn't make it.
    EXPECT_EQ(bin / "KVT", fs::read_symlink(data / "C" / "KVT" / "KVT.EXE"));
    EXPECT_FALSE(fs::exists(data / "qshel.cfg")); // one configuration: the user's
    plat::shell_config cfg;
    ASSERT_TRUE(plat::read_config(config, cfg, error)) << error;
    ASSERT_EQ(1u, cfg.drives.size());
    EXPECT_EQ((data / "C").string(), cfg.drives[0].host);
    EXPECT_EQ((data / "PRINTER.TXT").string(), cfg.devices[0].target);

    // Later starts use it as it is.
    t.write("home/.config/kvt/qshel.cfg", read(cfg_file) + "autosave 9\n");
    // The added autosave line marks the file: it would be lost if the second start wrote the
    // configuration again.
    ASSERT_TRUE(shell::default_config(bin, config, note, error)) << error;
    // The string still held the first start's note, so the call has to empty it.
    EXPECT_EQ("", note);
    EXPECT_NE(std::string::npos, read(cfg_file).find("autosave 9"));

    // A configuration removed by the user is made again; the data stays as it is.
    fs::remove(cfg_file);
    // The edit would be overwritten by "sample" if the template were copied a second time.
    t.write("xdg-data/kvt/C/KVT/DATA/SAMPLE.KVT", "edited");
    ASSERT_TRUE(shell::default_config(bin, config, note, error)) << error;
    EXPECT_NE(std::string::npos, note.find("for the data in")) << note;
    EXPECT_TRUE(fs::exists(cfg_file));
    EXPECT_EQ("edited", read(data / "C" / "KVT" / "DATA" / "SAMPLE.KVT"));
}

TEST(UserSetup, WithoutHomeItAsksForAConfiguration) {
    temp_folder t;
    fs::create_directories(t.path / "share" / "kvt" / "demo");
    t.write("share/kvt/demo/qshel.cfg", "drive C C\n");
    env_guard env;
    env.set("HOME", nullptr);
    std::string config, note, error;
    // The template is in place, so the build-tree answer doesn't apply; the call must fail and its
    // error must name the --config option.
    EXPECT_FALSE(shell::default_config(t.path / "bin", config, note, error));
    EXPECT_NE(std::string::npos, error.find("--config"));
}

} // namespace
