// Replacing a file in one step where the fault loops found it wanting: a folder that cannot
// be synced once the new file has its name, and two names that are one file already.
#include "platform/dos_fixture.h"
#include "platform/faults.h"

#include <cerrno>

namespace {

using namespace plat;

struct DosReplace : dos_tree {
    void TearDown() override {
        clear_fault();
        dos_tree::TearDown();
    }
};

TEST_F(DosReplace, OnceRenamedTheReplacementIsMadeWhateverTheFolderSyncAnswers) {
    put("c/A/REPORT.KVT", "old");
    put("c/A/NEW.TMP", "new");
    fault_setting f;
    f.op = io_op::fsync;
    f.nth = 2; // the first syncs the new file, the second the folder
    f.error = EIO;
    set_fault(f);
    EXPECT_EQ(dos_ok, dos_replace("\\A\\NEW.TMP", "\\A\\REPORT.KVT"));
    EXPECT_TRUE(fault_reached());
    clear_fault();
    EXPECT_EQ("new", get("c/A/REPORT.KVT"));
    EXPECT_FALSE(exists("c/A/NEW.TMP"));
}

TEST_F(DosReplace, TwoNamesOfOneFileLeaveOneName) {
    put("c/A/REPORT.KVT", "report");
    ASSERT_EQ(dos_ok, dos_link("\\A\\REPORT.KVT", "\\A\\REPORT.KVK"));
    ASSERT_EQ(dos_ok, dos_link("\\A\\REPORT.KVT", "\\A\\REPORT.~VK"));
    // The host's rename would answer success and keep both names.
    EXPECT_EQ(dos_ok, dos_replace("\\A\\REPORT.~VK", "\\A\\REPORT.KVK"));
    EXPECT_FALSE(exists("c/A/REPORT.~VK"));
    EXPECT_EQ("report", get("c/A/REPORT.KVK"));
    EXPECT_EQ("report", get("c/A/REPORT.KVT"));
}

} // namespace
