// The configuration reader: each kind of line, host folders taken from the file's folder,
// quotes and comments, and errors that name the file and the line.
#include "platform/config.h"
#include "platform/dos_files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Each test writes a small configuration into a fresh temporary folder, passes its path to
// plat::read_config and then checks either the filled shell_config or the error text. Lines the
// reader handles itself end up in typed fields such as drives and devices, while lines meant for
// the personality are kept as keyword, words and line number. One test goes a step further and
// hands the result to plat::apply_config, which changes drive state outside the test's own objects
// and so has to be undone at the end.
TEST(Config, ReadsEveryKindOfLine) {
    temp_folder t;
    // A drive line whose host folder is missing is an error, so both folders have to exist before
    // the file is read.
    std::filesystem::create_directories(t.path / "C");
    std::filesystem::create_directories(t.path / "share");
    std::string cfg_path = t.write("qshel.cfg", "# the demo\n"
                                                "drive c C\n"
                                                "drive N " +
                                                    (t.path / "share").string() +
                                                    " remote\n"
                                                    "device prn file out/PRINTER.TXT\n"
                                                    "device LPT1 command lpr -P \"office one\"\n"
                                                    "\n"
                                                    "current C:\\KVT\\\n"
                                                    "esc-digits on\n"
                                                    "location DATPATH C:\\KVT\\DATA\\  # reports\n"
                                                    "Zero-Text 2 \"\" \"N A\"\n");
    plat::shell_config cfg;
    std::string error;
    ASSERT_TRUE(plat::read_config(cfg_path, cfg, error)) << error;

    ASSERT_EQ(2u, cfg.drives.size());
    // The file says "drive c", so the reader turns drive letters into upper case.
    EXPECT_EQ('C', cfg.drives[0].letter);
    EXPECT_EQ((t.path / "C").string(), cfg.drives[0].host);
    EXPECT_FALSE(cfg.drives[0].remote);
    EXPECT_EQ('N', cfg.drives[1].letter);
    EXPECT_EQ((t.path / "share").string(), cfg.drives[1].host);
    EXPECT_TRUE(cfg.drives[1].remote);

    ASSERT_EQ(2u, cfg.devices.size());
    EXPECT_EQ("PRN", cfg.devices[0].name);
    EXPECT_FALSE(cfg.devices[0].command);
    // The test never creates the folder "out", so reading a device line must not depend on its
    // target being there.
    EXPECT_EQ((t.path / "out" / "PRINTER.TXT").string(), cfg.devices[0].target);
    EXPECT_EQ("LPT1", cfg.devices[1].name);
    EXPECT_TRUE(cfg.devices[1].command);
    // The quotes join "office one" into one argument and are not part of the word.
    EXPECT_EQ((std::vector<std::string>{"lpr", "-P", "office one"}), cfg.devices[1].words);

    EXPECT_EQ("C:\\KVT\\", cfg.current);
    EXPECT_TRUE(cfg.esc_digits);

    ASSERT_EQ(2u, cfg.settings.size());
    EXPECT_EQ("location", cfg.settings[0].keyword);
    EXPECT_EQ((std::vector<std::string>{"DATPATH", "C:\\KVT\\DATA\\"}), cfg.settings[0].words);
    EXPECT_EQ(9, cfg.settings[0].line);
    EXPECT_EQ("zero-text", cfg.settings[1].keyword);
    // An empty pair of quotes still yields a word. Without it "N A" would move up into the place
    // of the empty text.
    EXPECT_EQ((std::vector<std::string>{"2", "", "N A"}), cfg.settings[1].words);
    EXPECT_EQ(10, cfg.settings[1].line);
}

TEST(Config, EscDigitsIsOffUnlessAsked) {
    temp_folder t;
    plat::shell_config cfg;
    std::string error;
    ASSERT_TRUE(plat::read_config(t.write("a.cfg", "form KVT\n"), cfg, error)) << error;
    EXPECT_FALSE(cfg.esc_digits);
    EXPECT_TRUE(cfg.current.empty());
}

TEST(Config, FreeSpaceLimitIsWhatTheDriveReports) {
    temp_folder t;
    std::filesystem::create_directories(t.path / "C");
    plat::shell_config cfg;
    std::string error;
    // The limit stands before the drive line and uses a small c, so neither order nor case may
    // matter.
    ASSERT_TRUE(
        plat::read_config(t.write("a.cfg", "test-free-space c 1000\ndrive C C\n"), cfg, error))
        << error;
    EXPECT_TRUE(cfg.settings.empty()) << "the personality's line, not qshel's";
    plat::apply_config(cfg);
    // Drives are numbered from A = 1, so 3 is C.
    EXPECT_EQ(1000, plat::dos_free_space(3));
    // A limit of -1 brings back the host's own figure, which is expected to be above 1000.
    plat::set_free_space_limit('C', -1);
    EXPECT_GT(plat::dos_free_space(3), 1000);
    plat::unmap_all_drives();
}

TEST(Config, ErrorsNameFileAndLine) {
    struct bad_line {
        const char* text;
        const char* what;
    };
    const bad_line cases[] = {
        {"drive 1 C", "bad drive letter '1'"},
        {"drive D nowhere", "not found"},
        {"drive C C", "drive C given twice"},
        {"drive D C fast", "unknown drive option 'fast'"},
        {"drive D", "drive wants"},
        {"device LPT4 file x", "unknown device 'LPT4'"},
        {"device PRN pipe x", "file or command"},
        {"device PRN file a b", "one host file"},
        {"device AUX", "device wants"},
        {"current KVT", "current wants"},
        {"esc-digits maybe", "esc-digits wants on or off"},
        {"test-free-space C lots", "test-free-space wants"},
        {"test-free-space 3 100", "test-free-space wants"},
        {"location DATPATH \"C:\\X", "unterminated quote"},
    };
    for (const auto& c : cases) {
        temp_folder t;
        std::filesystem::create_directories(t.path / "C");
        std::string path = t.write("q.cfg", std::string("drive C C\n") + c.text + "\n");
        plat::shell_config cfg;
        std::string error;
        EXPECT_FALSE(plat::read_config(path, cfg, error)) << c.text;
        // Position 0 means that the message begins with the path and line, not merely that it
        // contains them.
        EXPECT_EQ(0u, error.find(path + ":2: ")) << c.text << " -> " << error;
        EXPECT_NE(std::string::npos, error.find(c.what)) << c.text << " -> " << error;
    }
}

TEST(Config, MissingFileIsAnError) {
    temp_folder t;
    plat::shell_config cfg;
    std::string error;
    std::string path = (t.path / "none.cfg").string();
    EXPECT_FALSE(plat::read_config(path, cfg, error));
    // With no line to blame, the message carries the path alone.
    EXPECT_EQ(path + ": cannot be read", error);
}

} // namespace
