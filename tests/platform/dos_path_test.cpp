// DOS path translation, current directories and wildcard matching.
#include "dos_fixture.h"

#include <cstring>

namespace {

// Starts each test with C current and in \KVT, while D stands in \WORK. Relative paths in the
// tests are resolved from these two places.
class dos_path_test : public dos_tree {
  protected:
    void SetUp() override {
        // Must come first: it makes the tree and maps the drives that the files and dos_chdir
        // calls below need.
        dos_tree::SetUp();
        put("c/KVT/DATA/report.kvt", "r");
        put("c/README.TXT");
        put("c/longfilename.txt");
        folder("d/Work");
        ASSERT_EQ(plat::dos_chdir("\\kvt"), 0);
        ASSERT_EQ(plat::dos_chdir("D:\\WORK"), 0);
    }
};

TEST_F(dos_path_test, translates_paths_and_keeps_them_inside_their_drive) {
    struct row {
        const char* dos;
        int rc;
        const char* host; // relative to the tree's root
    };
    // A path this long is refused as a whole. It is not cut to eight characters as the single long
    // name "\VeryLongName.text" is.
    const std::string too_long(128, 'A');
    // An existing file answers with its host spelling, a new one with capitals cut to 8.3. Paths
    // that climb above the drive's root give 3 even where the host has a file at that place, as
    // with secret.txt and c/README.TXT.
    const row rows[] = {
        {"readme.txt", 0, "c/KVT/README.TXT"}, // relative to C's current directory
        {"\\readme.txt", 0, "c/README.TXT"},
        {"C:/Kvt/Data/REPORT.KVT", 0, "c/KVT/DATA/report.kvt"}, // host case kept
        {"data\\report.kvt", 0, "c/KVT/DATA/report.kvt"},
        {"..\\README.TXT", 0, "c/README.TXT"},
        {".\\DATA\\.\\..\\DATA\\report.kvt", 0, "c/KVT/DATA/report.kvt"},
        {"D:notes.txt", 0, "d/Work/NOTES.TXT"}, // D's own current directory
        {"d:..\\x", 0, "d/X"},
        {"\\VeryLongName.text", 0, "c/VERYLONG.TEX"},
        {"\\longfilename.txt", 0, "c/LONGFILE.TXT"}, // the long host name is not seen
        {"..\\..\\secret.txt", 3, nullptr},
        {"\\..\\secret.txt", 3, nullptr},
        {"D:\\..\\c\\README.TXT", 3, nullptr},
        {"/tmp/x", 3, nullptr},
        {"E:\\x", 3, nullptr}, // unmapped drive
        {"1:\\x", 3, nullptr},
        {"nodir\\x.txt", 3, nullptr},
        {"a.b.c", 2, nullptr},
        {"a*.txt", 2, nullptr},
        {"bad+name.txt", 3, nullptr},
        {"sp ace.txt", 3, nullptr},
        {too_long.c_str(), 3, nullptr},
        {"prn.txt", 5, nullptr}, // a device, not a file
        {"\\NODIR\\PRN", 3, nullptr},
    };
    for (const row& r : rows) {
        std::string host;
        EXPECT_EQ(plat::host_path(r.dos, host), r.rc) << r.dos;
        // The refused rows have a null host, which must not reach the comparison.
        if (r.rc == 0) {
            EXPECT_EQ(rel(host), r.host) << r.dos;
        }
    }
}

TEST_F(dos_path_test, directories_longer_than_dos_keeps_are_refused) {
    std::string host_dir = "c", dos_dir;
    // The host gets eight levels and the DOS path seven. The deepest folder therefore exists, and
    // its refusal below comes from the length alone: 63 + 9 = 72 characters.
    for (int i = 0; i < 8; ++i) host_dir += "/ABCDEFGH";
    folder(host_dir);
    for (int i = 0; i < 7; ++i) dos_dir += "\\ABCDEFGH"; // 63 characters
    std::string host;
    EXPECT_EQ(plat::host_path((dos_dir + "\\X.TXT").c_str(), host), 0);
    EXPECT_EQ(plat::dos_chdir(dos_dir.c_str()), 0);
    EXPECT_EQ(plat::host_path((dos_dir + "\\ABCDEFGH\\X.TXT").c_str(), host), 3);
    // The limit applies to the full directory and not to the text passed in: this short name is
    // joined to the 63 characters of the current one. "NEW" fails in the same way at 67.
    EXPECT_EQ(plat::dos_chdir("ABCDEFGH"), 3);
    EXPECT_EQ(plat::dos_mkdir("NEW"), 3);
}

TEST_F(dos_path_test, current_directories_live_in_the_session) {
    char buf[64];
    // Drive 0 means the current drive. The answer has no leading backslash, while the session's
    // own copy, checked below, keeps it.
    ASSERT_EQ(plat::dos_get_cwd(0, buf), 0);
    EXPECT_STREQ(buf, "KVT");
    ASSERT_EQ(plat::dos_chdir("data"), 0);
    EXPECT_STREQ(plat::session().cwd[2], "\\KVT\\DATA");
    ASSERT_EQ(plat::dos_get_cwd(3, buf), 0);
    EXPECT_STREQ(buf, "KVT\\DATA") << "C: is drive 3 counted from A = 1";
    ASSERT_EQ(plat::dos_get_cwd(4, buf), 0);
    EXPECT_STREQ(buf, "WORK");
    EXPECT_EQ(plat::dos_get_drive(), 2) << "changing D's directory keeps C current";

    EXPECT_EQ(plat::dos_chdir("\\README.TXT"), 3);
    EXPECT_EQ(plat::dos_chdir("\\..\\"), 3);
    EXPECT_EQ(plat::dos_chdir("E:\\"), 3);
    EXPECT_EQ(plat::dos_get_cwd(5, buf), plat::err_invalid_drive);
    // Drives are counted from A = 0 here, so 4 is E and the 3 below is D. dos_get_cwd counts from
    // A = 1, where 3 is C.
    EXPECT_EQ(plat::dos_set_drive(4), plat::err_invalid_drive);
    ASSERT_EQ(plat::dos_set_drive(3), 0);
    std::string host;
    // The plain name now resolves on D, in the directory that SetUp chose there before D was
    // current.
    ASSERT_EQ(plat::host_path("x", host), 0);
    EXPECT_EQ(rel(host), "d/Work/X");
}

TEST_F(dos_path_test, directories_are_made_in_capitals_and_removed_as_dos_allows) {
    ASSERT_EQ(plat::dos_mkdir("newdir"), 0);
    EXPECT_TRUE(exists("c/KVT/NEWDIR"));
    EXPECT_EQ(plat::dos_mkdir("NewDir"), plat::err_access_denied);
    EXPECT_EQ(plat::dos_mkdir("nodir\\sub"), plat::err_path_not_found);
    // Entering the directory sets up the next check, as the current directory cannot be removed.
    // The step back to ".." is needed before the last dos_rmdir can succeed.
    ASSERT_EQ(plat::dos_chdir("newdir"), 0);
    EXPECT_EQ(plat::dos_rmdir("\\KVT\\NEWDIR"), plat::err_current_directory);
    ASSERT_EQ(plat::dos_chdir(".."), 0);
    EXPECT_EQ(plat::dos_rmdir("DATA"), plat::err_access_denied) << "not empty";
    EXPECT_EQ(plat::dos_rmdir("newdir"), 0);
    EXPECT_FALSE(exists("c/KVT/NEWDIR"));
    EXPECT_EQ(plat::dos_rmdir("newdir"), plat::err_path_not_found);
}

// Needs no fixture, since matching compares two strings and touches no drive.
TEST(dos_wildcards, match_as_fcb_names) {
    struct row {
        const char* pattern;
        const char* name;
        bool match;
    };
    const row rows[] = {
        {"*.KVT", "REPORT.KVT", true},
        {"*.KVT", "REPORT.KVA", false},
        {"*.kvt", "REPORT.KVT", true},
        {"A?C.*", "ABC.TXT", true},
        {"A?C.*", "ABC", true},
        {"A?C.*", "AC.TXT", false},
        {"*.*", "README", true},
        {"*.*", "A.B", true},
        {"*", "README", true},
        {"*", "README.TXT", false},
        {"????????.???", "X.Y", true},
        {"R*.K*", "REPORT.KVT", true},
        {"*X.TXT", "ABC.TXT", true}, // everything after "*" is ignored, as in DOS
        {"A?", "A", true},
        {"A?", "ABC", false},
        {"REPORT.KVT", "report.kvt", true},
        {"C-1-3.KVD", "C-1-3.KVD", true},
    };
    for (const row& r : rows)
        EXPECT_EQ(plat::dos_wildcard_match(r.pattern, r.name), r.match)
            << r.pattern << " / " << r.name;
}

} // namespace
