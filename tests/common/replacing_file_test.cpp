// The replacing file: the name of its new file, the stale new file of a save that never
// finished, and the backup linked to the old file before the new one takes its place.
#include "common/replacing_file.h"

#include "platform/dos_files.h"
#include "platform/dos_fixture.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives replacing_file through whole saves in the fixture's directory tree, then checks the
// contents of the files and the listing of their folder. A save runs in a fixed order: open with a
// DOS path, keep_old_as if a backup is wanted, put, then finish, where 0 means the new file has
// taken the old one's place. Failing saves must leave the old file and its backup as they were.
// The listing is compared whole, so a leftover new file fails a test even when the contents are
// right.
struct ReplacingFile : dos_tree {
    std::vector<std::string> names(const std::string& rel) {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(root / rel))
            out.push_back(e.path().filename().string());
        // directory_iterator gives entries in no set order, so they are sorted to compare with a
        // fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
    static int write(const char* path, const std::string& text, const char* backup = nullptr) {
        replacing_file out;
        // A failed open gives 1, so callers need only compare the result with 0.
        if (!out.open(path)) return 1;
        if (backup) out.keep_old_as(backup);
        out.put(text.data(), text.size());
        return out.finish();
    }
};

TEST_F(ReplacingFile, TheNewFileIsNamedAfterTheOldOne) {
    struct row {
        const char* path;
        const char* name;
    } const rows[] = {
        {"C:\\KVT\\DATA\\SMITH.KVT", "C:\\KVT\\DATA\\SMITH.~VT"},
        {"C:\\ADD\\SMITH.KVA", "C:\\ADD\\SMITH.~VA"},
        {"C:\\DOC\\B-1-3.KVD", "C:\\DOC\\B-1-3.~VD"},
        {"C:\\DATA.OLD\\SMITH", "C:\\DATA.OLD\\SMITH.~"}, // a "." in a folder is not its extension
        {"C:X.", "C:X.~"},
        {"C:\\X.~AB", "C:\\X.$AB"}, // never the name it replaces
    };
    for (const row& r : rows) {
        char out[80];
        ASSERT_TRUE(replacement_name(r.path, out, sizeof out)) << r.path;
        EXPECT_STREQ(r.name, out);
        // Matches the name after the last backslash. "C:X.~" has none: rfind gives npos, and npos
        // + 1 wraps to 0, so the whole string is matched.
        EXPECT_FALSE(plat::dos_wildcard_match("*.KVT", out + std::string(out).rfind('\\') + 1));
    }
    // "C:\ABCD" needs 7 characters, 2 for ".~" and a NUL, 10 in all, one too many. "C:\ABC" needs
    // exactly 9.
    char small[9];
    EXPECT_FALSE(replacement_name("C:\\ABCD", small, sizeof small)) << "no room for \".~\"";
    // A failure leaves an empty string, not a cut name.
    EXPECT_STREQ("", small);
    EXPECT_TRUE(replacement_name("C:\\ABC", small, sizeof small));
}

TEST_F(ReplacingFile, AStaleNewFileIsRemovedByTheNextSave) {
    put("c/DATA/SMITH.KVT", "old");
    // This is the name the next save of SMITH.KVT picks for its own new file.
    put("c/DATA/SMITH.~VT", "left by a save that was killed");
    ASSERT_EQ(0, write("C:\\DATA\\SMITH.KVT", "new"));
    EXPECT_EQ("new", get("c/DATA/SMITH.KVT"));
    EXPECT_EQ((std::vector<std::string>{"SMITH.KVT"}), names("c/DATA"));
}

TEST_F(ReplacingFile, TheBackupIsTheOldFileAndTheReportIsNeverAway) {
    put("c/DATA/SMITH.KVT", "first");
    put("c/DATA/SMITH.KVK", "an older backup");
    ASSERT_EQ(0, write("C:\\DATA\\SMITH.KVT", "second", "C:\\DATA\\SMITH.KVK"));
    EXPECT_EQ("second", get("c/DATA/SMITH.KVT"));
    EXPECT_EQ("first", get("c/DATA/SMITH.KVK"));
    EXPECT_EQ((std::vector<std::string>{"SMITH.KVK", "SMITH.KVT"}), names("c/DATA"));

    // While the new file waits for its place, the old one has both names.
    static std::string seen_report, seen_backup;
    // The callback below captures nothing, so everything it shares with the test has static
    // storage.
    static std::filesystem::path data;
    data = root / "c/DATA";
    replacing_file out;
    ASSERT_TRUE(out.open("C:\\DATA\\SMITH.KVT"));
    out.keep_old_as("C:\\DATA\\SMITH.KVK");
    out.put("third", 5);
    // The callback runs after the backup is linked and before the new file moves in, so both names
    // read "second" there.
    ASSERT_EQ(0, out.finish([](const char*) {
        auto slurp = [](const char* name) {
            std::ifstream in(data / name, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        seen_report = slurp("SMITH.KVT");
        seen_backup = slurp("SMITH.KVK");
    }));
    EXPECT_EQ("second", seen_report);
    EXPECT_EQ("second", seen_backup);
    EXPECT_EQ("third", get("c/DATA/SMITH.KVT"));
    EXPECT_EQ("second", get("c/DATA/SMITH.KVK"));

    // No old file: no backup is made, an older one stays.
    ASSERT_EQ(0, write("C:\\DATA\\NEW.KVT", "new", "C:\\DATA\\SMITH.KVK"));
    EXPECT_EQ("second", get("c/DATA/SMITH.KVK"));
}

TEST_F(ReplacingFile, ABackupThatCannotBeMadeFailsTheSave) {
    put("c/DATA/SMITH.KVT", "first");
    put("c/DATA/SMITH.KVK", "a read-only backup");
    ASSERT_EQ(0, plat::dos_set_attr("C:\\DATA\\SMITH.KVK", plat::attr_read_only));
    replacing_file out;
    ASSERT_TRUE(out.open("C:\\DATA\\SMITH.KVT"));
    out.keep_old_as("C:\\DATA\\SMITH.KVK");
    out.put("second", 6);
    EXPECT_EQ(1, out.finish());
    // The file named is the backup, the one that could not be replaced, not the report.
    EXPECT_STREQ("C:\\DATA\\SMITH.KVK", out.failed_file());
    EXPECT_EQ("first", get("c/DATA/SMITH.KVT"));
    EXPECT_EQ("a read-only backup", get("c/DATA/SMITH.KVK"));
    EXPECT_EQ((std::vector<std::string>{"SMITH.KVK", "SMITH.KVT"}), names("c/DATA"));
}

TEST_F(ReplacingFile, ASyncThatFailsKeepsTheOldFile) {
    put("c/DATA/SMITH.KVT", "first");
    // Every sync now fails with EIO, so finish must give up before replacing the old file.
    plat::set_host_sync([](int) {
        errno = EIO;
        return -1;
    });
    replacing_file out;
    ASSERT_TRUE(out.open("C:\\DATA\\SMITH.KVT"));
    out.put("second", 6);
    EXPECT_EQ(1, out.finish());
    EXPECT_STREQ("C:\\DATA\\SMITH.KVT", out.failed_file());
    plat::set_host_sync(nullptr);
    EXPECT_EQ("first", get("c/DATA/SMITH.KVT"));
    // The new file is gone too, not left for a later save to remove.
    EXPECT_EQ((std::vector<std::string>{"SMITH.KVT"}), names("c/DATA"));
}

} // namespace
