// The launcher block qshel builds from a configuration: every field at its byte offset
// (written out as numbers here, so that a wrong constant shows), defaults, test settings,
// and the errors of setting lines.
#include "platform/config.h"
#include "platform/launcher.h"
#include "shell/launcher_setup.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Runs a configuration text through the same two steps for each test: plat::read_config parses it,
// then shell::build_launcher_block turns the settings into a byte block and a set of options. The
// tests read the block through text() and byte(), which count from the settings area at block
// offset 254, or index it directly for the bytes before that. The second step runs only if the
// first succeeds, and both report through the same error string. A test therefore has to check ok
// before it relies on the block or the options.
struct built {
    // The 0xEE filling makes bytes that the builder leaves untouched visible, since they would
    // otherwise pass for zeros it had written.
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0xEE);
    shell::block_options opts;
    std::string error;
    bool ok = false;
    // Kept because error messages begin with it, and the temporary folder object ends with the
    // constructor.
    std::string path;

    explicit built(const std::string& text) {
        temp_folder t;
        path = t.write("qshel.cfg", text);
        plat::shell_config cfg;
        ok = plat::read_config(path, cfg, error) &&
             shell::build_launcher_block(cfg, block.data(), opts, error);
    }
    // A text at settings offset `off` (block offset 254 + off).
    std::string text(int off) const {
        // Reads up to the first zero byte, so a field without its terminator would run on into the
        // next one.
        return reinterpret_cast<const char*>(block.data() + 254 + off);
    }
    // Returned as int so that a failed comparison prints a number and not a character.
    int byte(int off) const { return block[254 + off]; }
};

TEST(LauncherBlock, FieldsLandAtTheirOffsets) {
    built b("location MASPATH C:\\KVT\\\n"
            "location DATPATH c:\\kvt\\data\\\n"
            "location PIMPATH 0:0:\n"
            "location DOCPATH 0:\n"
            "location TEXTPATH\n"
            "location ARCPATH \\ARC\\\n"
            "selector prelude\n"
            "form kvt\n"
            "program 1 C:\\KVT\\KVT.EXE\n"
            "program 2 D:\\PRINT\\PKVT.EXE\n"
            "program 3 C:\\KVT\\\n"
            "colours 1E 17 30 1F 13 3F 1B 1F 0F 70 4F 1F 1A 1A 07 1A\n"
            "zero-text 1 \"0\" \"Zero\"\n"
            "zero-text 3 \"\" \"N/A\"\n"
            "backup on\n"
            "print-option 5\n"
            "top-margin 3\n"
            "insert-mode on\n"
            "autosave 5\n"
            "all-capitals 1\n"
            "signed-numbers ON\n"
            "auto-overflow on\n"
            "import-without-asking 0x07\n"
            "byte 738 0x41\n"
            "text 740 \"HI\"\n");
    ASSERT_TRUE(b.ok) << b.error;

    // Command areas empty, marker and identifier at 252 and 253.
    for (int i = 0; i < 252; ++i) ASSERT_EQ(0, b.block[i]) << i;
    EXPECT_EQ(0xA5, b.block[252]);
    EXPECT_EQ(0x4B, b.block[253]);
    EXPECT_EQ(0, b.byte(0));

    // Location entries: 67 bytes each from settings offset 1, drive then directory.
    EXPECT_EQ("C:", b.text(1));
    // An entry holds the drive in its first 3 bytes and the directory after them, so the entry at
    // 1 has its directory at 4.
    EXPECT_EQ("\\KVT\\", b.text(4));
    // Entry n starts at 1 + 67 * n, so DATPATH as entry 1 is at 68. Its lower-case path is stored
    // in upper case.
    EXPECT_EQ("C:", b.text(68));
    EXPECT_EQ("\\KVT\\DATA\\", b.text(71));
    // The place in the block follows the location's name and not the order of the lines: DOCPATH
    // is entry 3, at 1 + 3 * 67 = 202, although PIMPATH comes before it in the text.
    EXPECT_EQ("0:", b.text(202)); // DOCPATH: drive of MASPATH, current directory
    EXPECT_EQ("", b.text(205));
    EXPECT_EQ("0:", b.text(269)); // PIMPATH
    EXPECT_EQ("0:", b.text(272));
    EXPECT_EQ("", b.text(403)); // TEXTPATH: current drive and directory
    EXPECT_EQ("", b.text(406));
    EXPECT_EQ("", b.text(671)); // ARCPATH on the current drive
    EXPECT_EQ("\\ARC\\", b.text(674));

    EXPECT_EQ(0x41, b.byte(738));
    EXPECT_EQ("HI", b.text(740));
    EXPECT_EQ(1, b.byte(818));
    // Four bytes are compared so that the terminator after the name, given as "kvt", is checked
    // too.
    EXPECT_EQ(0, std::memcmp(b.block.data() + 254 + 819, "KVT\0", 4));

    // Program entries: 101 bytes each from 823, drive 3, directory 64, name 34.
    EXPECT_EQ("C:", b.text(924));
    EXPECT_EQ("\\KVT\\", b.text(927));
    EXPECT_EQ("KVT.EXE", b.text(991));
    EXPECT_EQ("D:", b.text(1025));
    EXPECT_EQ("\\PRINT\\", b.text(1028));
    EXPECT_EQ("PKVT.EXE", b.text(1092));
    EXPECT_EQ("\\KVT\\", b.text(1129));
    // A path that ends in a backslash has a directory but no program name.
    EXPECT_EQ("", b.text(1193));

    const uint8_t colours[16] = {0x1E, 0x17, 0x30, 0x1F, 0x13, 0x3F, 0x1B, 0x1F,
                                 0x0F, 0x70, 0x4F, 0x1F, 0x1A, 0x1A, 0x07, 0x1A};
    EXPECT_EQ(0, std::memcmp(b.block.data() + 254 + 1227, colours, 16));

    // Zero texts: 16 bytes each from 1431, screen text then printed text.
    EXPECT_EQ("0", b.text(1447));
    EXPECT_EQ("Zero", b.text(1455));
    EXPECT_EQ("", b.text(1479));
    EXPECT_EQ("N/A", b.text(1487));

    EXPECT_EQ(1, b.byte(1423));
    // Two settings share this byte: top-margin 3 gives 0x30 and print-option 5 the low half,
    // together 0x35.
    EXPECT_EQ(0x35, b.byte(1430)); // top margin in the high four bits
    EXPECT_EQ(1, b.byte(1495));
    // A number is stored as given, whereas "on" is stored as 1, as for insert-mode above.
    EXPECT_EQ(5, b.byte(1496));
    EXPECT_EQ(1, b.byte(1499));
    EXPECT_EQ(1, b.byte(1500));
    EXPECT_EQ(1, b.byte(1510));
    EXPECT_EQ(7, b.byte(1511));

    EXPECT_EQ(0xA5, b.opts.marker);
    EXPECT_EQ(0x4B, b.opts.identifier);
    EXPECT_EQ(0, b.opts.psp_offset);
    EXPECT_FALSE(b.opts.no_block);
}

TEST(LauncherBlock, DefaultsAndTestSettings) {
    // An empty configuration is valid, so each field must have a usable default.
    built plain("");
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ("KVT", plain.text(819));
    EXPECT_NE(0, plain.byte(1227 + 9)); // a readable colour table, not black on black
    EXPECT_EQ(0, plain.byte(1496));

    built t("test-marker 0x12\ntest-identifier 7\ntest-psp-offset 0x10\ntest-no-block\n"
            "env TEMP C:\\KVT\\TMP\\\n"
            "mono-colours 0F 07 70 07 07 70 0F 07 0F 70 70 07 07 07 00 07\n");
    ASSERT_TRUE(t.ok) << t.error;
    // The test settings replace the default marker and identifier in the block itself.
    EXPECT_EQ(0x12, t.block[252]);
    EXPECT_EQ(7, t.block[253]);
    EXPECT_EQ(0x10, t.opts.psp_offset);
    EXPECT_TRUE(t.opts.no_block);
    ASSERT_EQ(1u, t.opts.env.size());
    EXPECT_EQ("TEMP", t.opts.env[0].first);
    EXPECT_EQ("C:\\KVT\\TMP\\", t.opts.env[0].second);
    // The mono table reaches the block through this call, which overwrites the colours at 1227.
    // The third value, 70, then lies at 1229.
    shell::use_mono_colours(t.block.data(), t.opts);
    EXPECT_EQ(0x0F, t.byte(1227));
    EXPECT_EQ(0x70, t.byte(1229));
}

TEST(LauncherBlock, BadSettingLinesNameFileAndLine) {
    struct bad_line {
        const char* text;
        const char* what;
    };
    // Several limits follow from field sizes that include a terminator: 63 characters in a 64-byte
    // directory, 33 in a 34-byte name, 7 in an 8-byte zero text. In the same way "AB" at 3840
    // needs three bytes, but 3841 is the last valid offset.
    const bad_line cases[] = {
        {"location NOPATH C:\\", "unknown location 'NOPATH'"},
        {"location DATPATH C:KVT\\", "must be empty, 0: or begin and end with"},
        {"location DATPATH C:\\KVT", "must be empty, 0: or begin and end with"},
        {"location DATPATH C:\\AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\",
         "longer than 63"},
        {"program 4 C:\\KVT\\KVT.EXE", "entry 0-3"},
        {"program 1 C:\\KVT\\AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA.EXE", "longer than 33"},
        {"colours 1E 17", "16 attribute bytes"},
        {"colours 1E 17 30 1F 13 3F 1B 1F 0F 70 4F 1F 1A 1A 07 XY", "bad attribute byte 'XY'"},
        {"zero-text 0 \"12345678\" \"0\"", "at most 7 characters"},
        {"zero-text 4 \"0\" \"0\"", "entry 0-3"},
        {"selector menu", "fs or prelude"},
        {"form KVTX", "1-3 characters"},
        {"top-margin 16", "0-15"},
        {"autosave 256", "on, off or a number"},
        {"insert-mode maybe", "on, off or a number"},
        {"byte 3842 1", "settings offset below 3842"},
        {"byte 10 300", "bad byte value '300'"},
        {"text 3840 \"AB\"", "past the end"},
        {"env A=B C", "a name and a value"},
        {"test-marker 256", "bad value"},
        {"colour 1E", "unknown setting 'colour'"},
    };
    for (const auto& c : cases) {
        built b(std::string("form KVT\n") + c.text + "\n");
        // ok is false whichever of the two steps refuses the line.
        EXPECT_FALSE(b.ok) << c.text;
        EXPECT_EQ(0u, b.error.find(b.path + ":2: ")) << c.text << " -> " << b.error;
        EXPECT_NE(std::string::npos, b.error.find(c.what)) << c.text << " -> " << b.error;
    }
}

} // namespace
