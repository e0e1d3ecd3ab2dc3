// Shared-file claims: the hidden attribute on a network drive, seen by a second process on
// the same folder, and a local drive where a claim only asks whether the file exists.
#include "common/shared_files.h"

#include "paths_fixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SharedFiles : paths_tree {
    void SetUp() override {
        paths_tree::SetUp();
        folder("n");
        plat::map_drive('N', (root / "n").string(), true);
        put("n/SCRAP.KVD", "scraps");
        put("c/SCRAP.KVD", "scraps");
    }
    bool hidden(const std::string& rel) {
        return (perms(rel) & fs::perms::others_exec) != fs::perms::none;
    }
    // Runs `fn` in a forked process and answers its result (the child's exit code).
    static int in_other_process(int (*fn)(const char*), const char* path) {
        pid_t pid = fork();
        if (pid == 0) _exit(fn(path));
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(SharedFiles, ClaimAndReleaseOnANetworkDrive) {
    EXPECT_FALSE(hidden("n/SCRAP.KVD"));
    EXPECT_EQ(1, claim_shared_file("N:\\SCRAP.KVD"));
    EXPECT_TRUE(hidden("n/SCRAP.KVD"));
    EXPECT_EQ(0, claim_shared_file("N:\\SCRAP.KVD")) << "held: this station's claim too";
    EXPECT_EQ(1, release_shared_file("N:\\scrap.kvd"));
    EXPECT_FALSE(hidden("n/SCRAP.KVD"));
    EXPECT_EQ(1, claim_shared_file("N:\\SCRAP.KVD"));
    EXPECT_EQ("scraps", get("n/SCRAP.KVD"));

    EXPECT_EQ(0, claim_shared_file("N:\\NONE.KVD"));
    EXPECT_EQ(0, release_shared_file("N:\\NONE.KVD"));
    EXPECT_FALSE(exists("n/NONE.KVD"));
}

TEST_F(SharedFiles, TwoProcessesSeeEachOthersClaims) {
    ASSERT_EQ(1, claim_shared_file("N:\\SCRAP.KVD"));
    EXPECT_EQ(0, in_other_process(claim_shared_file, "N:\\SCRAP.KVD"));
    EXPECT_EQ(1, in_other_process(release_shared_file, "N:\\SCRAP.KVD"));
    EXPECT_EQ(1, claim_shared_file("N:\\SCRAP.KVD"));
    ASSERT_EQ(1, release_shared_file("N:\\SCRAP.KVD"));

    // A claim outlives the process that made it when it is not released.
    EXPECT_EQ(1, in_other_process(claim_shared_file, "N:\\SCRAP.KVD"));
    EXPECT_EQ(0, claim_shared_file("N:\\SCRAP.KVD"));
}

TEST_F(SharedFiles, StationsClaimingAtOnceNeverBothHoldTheFile) {
    // Four processes claim, check that no other holds the file (an exclusive marker file),
    // and release, over and over; a claim that two of them win at once leaves the marker.
    const std::string marker = (root / "n" / "owner").string();
    std::vector<pid_t> kids;
    for (int k = 0; k < 4; ++k) {
        pid_t pid = fork();
        if (pid == 0) {
            int held = 0;
            for (int i = 0; i < 300; ++i) {
                if (claim_shared_file("N:\\SCRAP.KVD") != 1) continue;
                int fd = ::open(marker.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
                if (fd < 0) _exit(3); // another station holds it too
                ::close(fd);
                ++held;
                ::unlink(marker.c_str());
                if (release_shared_file("N:\\SCRAP.KVD") != 1) _exit(4);
            }
            _exit(held > 0 ? 0 : 5);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    EXPECT_FALSE(hidden("n/SCRAP.KVD")) << "a claim was left behind";
}

TEST_F(SharedFiles, LocalDriveAnswersWhetherTheFileExists) {
    auto before = perms("c/SCRAP.KVD");
    EXPECT_EQ(1, claim_shared_file("C:\\SCRAP.KVD"));
    EXPECT_EQ(1, claim_shared_file("C:\\SCRAP.KVD"));
    EXPECT_EQ(1, in_other_process(claim_shared_file, "C:\\SCRAP.KVD"));
    EXPECT_EQ(before, perms("c/SCRAP.KVD"));
    EXPECT_EQ(1, release_shared_file("C:\\SCRAP.KVD"));
    EXPECT_EQ(before, perms("c/SCRAP.KVD"));
    EXPECT_EQ(0, claim_shared_file("C:\\NONE.KVD"));

    // Even a file hidden by some other means is only looked at.
    ASSERT_EQ(plat::dos_ok, plat::dos_set_attr("C:\\SCRAP.KVD", plat::attr_hidden));
    EXPECT_EQ(1, claim_shared_file("C:\\SCRAP.KVD"));
    EXPECT_EQ(1, release_shared_file("C:\\SCRAP.KVD"));
    EXPECT_TRUE(hidden("c/SCRAP.KVD"));
}

TEST_F(SharedFiles, FileThatCannotBeOpenedForWritingCountsAsClaimed) {
    ASSERT_EQ(plat::dos_ok, plat::dos_set_attr("N:\\SCRAP.KVD", plat::attr_read_only));
    auto before = perms("n/SCRAP.KVD");
    EXPECT_EQ(1, claim_shared_file("N:\\SCRAP.KVD"));
    EXPECT_EQ(1, release_shared_file("N:\\SCRAP.KVD"));
    EXPECT_EQ(before, perms("n/SCRAP.KVD")) << "nothing marked";
}

} // namespace
