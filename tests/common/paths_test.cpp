// Paths: build_path with every kind of location field, the 80-byte limit, cut_at_dot and the
// companion names of a report.
#include "common/paths.h"

#include "paths_fixture.h"

#include <string>

namespace {

// Starts each test with C current in \KVT and D in \WORK\SUB, the two directories that empty
// location fields fall back to. The base SetUp has already done the handshake when set_location
// writes into the block, so these tests rely on location entries being read afresh at each call.
struct Paths : paths_tree {
    void SetUp() override {
        paths_tree::SetUp();
        set_location(MASPATH, "C:", "\\KVT\\");
        folder("c/KVT");
        folder("d/WORK/SUB");
        ASSERT_EQ(plat::dos_ok, plat::dos_chdir("C:\\KVT"));
        // Each drive keeps its own current directory: this sets D's without making D current, so
        // an empty drive field still means C.
        ASSERT_EQ(plat::dos_ok, plat::dos_chdir("D:\\WORK\\SUB"));
    }
};

TEST_F(Paths, BuildPathFromEachKindOfField) {
    struct row {
        const char* mas_drive; // MASPATH's drive field
        const char* drive;
        const char* dir;
        const char* expected;
    };
    const row rows[] = {
        {"C:", "0:", "0:", "C:\\KVT\\A.KVT"},        // both fields from MASPATH
        {"C:", "0:", "\\DATA\\", "C:\\DATA\\A.KVT"}, // only the drive from MASPATH
        {"C:", "D:", "0:", "D:\\KVT\\A.KVT"},        // only the directory from MASPATH
        {"C:", "", "\\DATA\\", "C:\\DATA\\A.KVT"},   // empty drive: the current drive
        {"", "0:", "\\X\\", "C:\\X\\A.KVT"},         // MASPATH's drive empty: current drive
        {"C:", "", "", "C:\\KVT\\A.KVT"},            // current drive and its directory
        {"C:", "D:", "", "D:\\WORK\\SUB\\A.KVT"},    // another drive's current directory
        {"C:", "d:", "", "d:\\WORK\\SUB\\A.KVT"},    // its letter in any case
        {"C:", "D:", "\\", "D:\\A.KVT"},             // the root given
    };
    for (const row& r : rows) {
        set_location(MASPATH, r.mas_drive, "\\KVT\\");
        char* p = build_path(r.drive, r.dir, "A.KVT");
        ASSERT_EQ(current_path(), p) << r.drive << " " << r.dir;
        EXPECT_STREQ(r.expected, current_path()) << r.drive << " " << r.dir;
        // DOS numbers drives from 0 for A, so 2 is C. Finding D's current directory must not leave
        // D selected.
        EXPECT_EQ(2, plat::dos_get_drive()) << "the current drive stays C";
    }
}

// A root already is a backslash, while any other current directory needs one added before the
// name; a join that ignored this would give D:\\A.KVT or D:A.KVT.
TEST_F(Paths, EmptyDirectoryAtARootGetsOneBackslash) {
    ASSERT_EQ(plat::dos_ok, plat::dos_chdir("D:\\"));
    EXPECT_STREQ("D:\\A.KVT", build_path("D:", "", "A.KVT"));
    ASSERT_EQ(plat::dos_ok, plat::dos_chdir("C:\\"));
    EXPECT_STREQ("C:\\A.KVT", build_path("", "", "A.KVT"));
    // MASPATH's directory empty too: "0:" then means the current directory.
    set_location(MASPATH, "C:", "");
    EXPECT_STREQ("D:\\WORK.KVT", build_path("D:", "0:", "WORK.KVT"));
}

TEST_F(Paths, PathThatDoesNotFitIsRefusedAndLeavesTheBufferEmpty) {
    std::string dir = "\\" + std::string(62, 'D') + "\\"; // the longest directory field
    // The drive takes 2 characters and dir 64, which leaves 13 for the name to reach 79.
    std::string name(79 - 2 - dir.size(), 'N');
    ASSERT_EQ(current_path(), build_path("C:", dir.c_str(), name.c_str()));
    EXPECT_EQ(79u, std::strlen(current_path())) << "79 characters and the NUL fit";

    // With 80 characters the NUL would be the 81st byte. The buffer still holds the 79-character
    // path from the call before, so the empty text checked below shows that a refusal clears it.
    std::string longer = name + "X";
    EXPECT_EQ(nullptr, build_path("C:", dir.c_str(), longer.c_str()));
    EXPECT_STREQ("", current_path());
    // An empty directory field that reads a deep current directory is refused the same way.
    std::string deep = "d/" + std::string(8, 'A');
    // Seven 8-letter folders make D:\AAAAAAAA\...\GGGGGGGG, 65 characters, within DOS's own limit
    // for a directory. A backslash and the 17-character name bring it to 83, past the 79 that fit.
    for (int i = 0; i < 6; ++i) deep += "/" + std::string(8, static_cast<char>('B' + i));
    folder(deep);
    std::string dos_deep = "D:\\" + deep.substr(2);
    for (char& c : dos_deep)
        if (c == '/') c = '\\';
    ASSERT_EQ(plat::dos_ok, plat::dos_chdir(dos_deep.c_str()));
    EXPECT_EQ(nullptr, build_path("D:", "", "AVERYLONGNAME.KVT"));
    EXPECT_STREQ("", current_path());
}

TEST(CutAtDot, EndsTheTextAtItsFirstDot) {
    char name[] = "C:\\KVT.DIR\\A.KVT";
    char* dot = cut_at_dot(name);
    // The result points to where the dot stood, index 6, and a dot in a directory counts like any
    // other. Without a dot the result is null and the text stays whole.
    ASSERT_EQ(name + 6, dot);
    EXPECT_STREQ("C:\\KVT", name);
    char plain[] = "REPORT";
    EXPECT_EQ(nullptr, cut_at_dot(plain));
    EXPECT_STREQ("REPORT", plain);
}

TEST_F(Paths, CompanionNames) {
    struct row {
        companion kind;
        const char* base;
        const char* expected;
    };
    // Apart from the report itself, a name built on the base is cut at its first dot before the
    // new extension goes on, so A.B.KVT loses both parts and becomes A.KVP. The last three kinds
    // have fixed names and need no base.
    const row rows[] = {
        {companion::report, "A.KVT", "A.KVT"},
        {companion::backup, "C:\\KVT\\DATA\\A.KVT", "C:\\KVT\\DATA\\A.KVK"},
        {companion::backup, "C:\\KVT.DIR\\A.KVT", "C:\\KVT.KVK"}, // cut in the directory
        {companion::review, "C:\\KVT.DIR\\A.KVT", "C:\\KVT.$R$"},
        {companion::addendum, "A.KVT", "A.KVA"},
        {companion::addendum, "REPORT", "REPORT.KVA"}, // no "." to cut
        {companion::sketch, "A.B.KVT", "A.KVP"},
        {companion::document, "B-1-1", "B-1-1.KVD"},
        {companion::scrap, "", "SCRAP.KVD"},
        {companion::map_info, "", "KVT_MAP.FMI"},
        {companion::help, "", "FORM.HLP"},
    };
    for (const row& r : rows) {
        char out[path_buffer_size];
        ASSERT_TRUE(companion_name(r.kind, r.base, out, sizeof out)) << r.base;
        EXPECT_STREQ(r.expected, out) << r.base;
    }
    // REPORT.KVA needs 11 bytes with its NUL. The buffer starts filled so that the check can tell
    // an emptied result from an untouched one.
    char small[6] = "xxxxx";
    EXPECT_FALSE(companion_name(companion::addendum, "REPORT", small, sizeof small));
    EXPECT_STREQ("", small);
}

// The kind's letter replaces the last letter of the form code: KVT gives KVA, AB gives AA. The map
// file's name uses the whole code.
TEST_F(Paths, CompanionExtensionFollowsTheFormCode) {
    std::memcpy(settings() + ls::form_code, "AB\0", 3);
    char out[path_buffer_size];
    ASSERT_TRUE(companion_name(companion::addendum, "X.AB", out, sizeof out));
    EXPECT_STREQ("X.AA", out);
    ASSERT_TRUE(companion_name(companion::map_info, "", out, sizeof out));
    EXPECT_STREQ("AB_MAP.FMI", out);
    // The code field is 4 bytes and may have no NUL, so a reader must stop after the fourth byte
    // or it would run on into the next setting.
    std::memcpy(settings() + ls::form_code, "ABCD", 4); // no NUL: 4 bytes are the code
    ASSERT_TRUE(companion_name(companion::map_info, "", out, sizeof out));
    EXPECT_STREQ("ABCD_MAP.FMI", out);
}

TEST_F(Paths, CompanionPathsAreInTheirLocations) {
    // The dot in this directory shows that backup and review names are cut in the finished path,
    // not in the name alone: C:\KVT.DIR\A.KVT becomes C:\KVT.KVK.
    set_location(DATPATH, "C:", "\\KVT.DIR\\");
    set_location(DEFPATH, "C:", "\\DEF\\");
    set_location(ADDPATH, "D:", "\\ADD\\");
    set_location(PIMPATH, "D:", "\\PIM\\");
    set_location(DOCPATH, "0:", "\\DOC\\");
    struct row {
        companion kind;
        const char* name;
        const char* expected;
    };
    // Defaults reports move to DEFPATH with their backup, addendum and sketch, and keep the case
    // of their name. Map information and help get a bare name, which DOS looks up in the current
    // directory.
    const row rows[] = {
        {companion::report, "A.KVT", "C:\\KVT.DIR\\A.KVT"},
        {companion::report, "defaults.kvt", "C:\\DEF\\defaults.kvt"},
        {companion::backup, "A.KVT", "C:\\KVT.KVK"},
        {companion::backup, "DefaultsX.KVT", "C:\\DEF\\DefaultsX.KVK"},
        {companion::review, "A.KVT", "C:\\KVT.$R$"},
        {companion::review, "DEFAULTS.KVT", "C:\\KVT.$R$"}, // always DATPATH
        {companion::addendum, "A.KVT", "D:\\ADD\\A.KVA"},
        {companion::addendum, "DEFAULTS.KVT", "C:\\DEF\\DEFAULTS.KVA"},
        {companion::sketch, "A.KVT", "D:\\PIM\\A.KVP"},
        {companion::sketch, "DEFAULTS.KVT", "C:\\DEF\\DEFAULTS.KVP"},
        {companion::document, "C-1-3", "C:\\DOC\\C-1-3.KVD"},
        {companion::scrap, "A.KVT", "C:\\DOC\\SCRAP.KVD"},
        {companion::map_info, "A.KVT", "KVT_MAP.FMI"},
        {companion::help, "A.KVT", "FORM.HLP"},
    };
    for (const row& r : rows) {
        ASSERT_EQ(current_path(), companion_path(r.kind, r.name)) << r.name;
        EXPECT_STREQ(r.expected, current_path()) << r.name;
    }
    std::string long_name(75, 'A');
    EXPECT_EQ(nullptr, companion_path(companion::addendum, long_name.c_str()));
    EXPECT_STREQ("", current_path());
}

// Just the first eight characters are compared, so DEFAULTSX counts, while DEFAULT.KVT fails on
// its eighth, the dot. report_location picks DEFPATH or DATPATH on the same distinction.
TEST(DefaultsReport, FirstEightCharactersInAnyCase) {
    EXPECT_TRUE(is_defaults_report("defaults.kvt"));
    EXPECT_TRUE(is_defaults_report("DeFaUlTs"));
    EXPECT_TRUE(is_defaults_report("DEFAULTSX.KVT"));
    EXPECT_FALSE(is_defaults_report("DEFAULT.KVT"));
    EXPECT_FALSE(is_defaults_report(""));
    EXPECT_EQ(DEFPATH, report_location("Defaults.KVT"));
    EXPECT_EQ(DATPATH, report_location("A.KVT"));
}

} // namespace
