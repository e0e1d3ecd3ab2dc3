// Drives: free space by letter, the network-drive question and the locking probe on local,
// remote and unknown drives.
#include "common/drive_info.h"

#include "paths_fixture.h"

#include <cstdlib>

namespace {

struct Drives : paths_tree {
    void SetUp() override {
        paths_tree::SetUp();
        folder("n");
        plat::map_drive('N', (root / "n").string(), true);
    }
    size_t files_in(const std::string& rel) {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(root / rel)) n += e.is_regular_file();
        return n;
    }
};

TEST_F(Drives, CurrentAndSelect) {
    EXPECT_EQ(2, current_drive());
    select_drive(3);
    EXPECT_EQ(3, current_drive());
    select_drive(16); // Q is not mapped: nothing changes
    EXPECT_EQ(3, current_drive());
}

TEST_F(Drives, FreeSpaceByLetter) {
    int32_t upper = free_disk_space('C');
    int32_t lower = free_disk_space('c');
    EXPECT_GT(upper, 0);
    // The host's free space may move a little between the two calls (other processes).
    EXPECT_LT(std::abs(static_cast<long>(upper) - lower), 64L << 20);
    for (char c : {'1', '@', '[', '`', '{', 'Q', 'q'}) EXPECT_EQ(-1, free_disk_space(c)) << c;
}

TEST_F(Drives, NetworkDriveAndLocking) {
    EXPECT_EQ(0, is_network_drive('C'));
    EXPECT_EQ(1, is_network_drive('N'));
    EXPECT_EQ(1, is_network_drive('n'));
    EXPECT_EQ(plat::err_invalid_drive, is_network_drive('Q'));

    EXPECT_EQ(1, locking_works('C'));
    EXPECT_EQ(1, locking_works('N'));
    EXPECT_EQ(0, locking_works('Q'));
    EXPECT_EQ(0u, files_in("c")) << "the probe file is deleted";
    EXPECT_EQ(0u, files_in("n"));

    EXPECT_EQ(1, shared_locking_drive('N'));
    EXPECT_EQ(0, shared_locking_drive('C'));
    EXPECT_EQ(0, shared_locking_drive('Q'));
}

TEST_F(Drives, LockingIsProbedInTheDrivesCurrentDirectory) {
    folder("n/DOCS");
    ASSERT_EQ(plat::dos_ok, plat::dos_chdir("N:\\DOCS"));
    EXPECT_EQ(1, locking_works('N'));
    EXPECT_EQ(0u, files_in("n/DOCS"));
    std::filesystem::remove_all(root / "n/DOCS");
    // Path not found is not access denied: no locking.
    EXPECT_EQ(0, locking_works('N')) << "its current directory is gone";
}

} // namespace
