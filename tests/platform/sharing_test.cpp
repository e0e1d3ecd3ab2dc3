// DOS sharing modes and byte-range locks, within one process and between processes.
#include "dos_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace plat;

using sharing = dos_tree;

// Each row opens one file twice and expects rc from the second open. The check runs both ways: the
// second open's access must pass the first's deny mode, and the first's access must pass the
// second's. So a writer that denies nothing still makes a later deny-write open fail with 32.
TEST_F(sharing, modes_conflict_within_one_process) {
    put("c/F.DAT", "0123456789");
    put("c/RO.DAT", "r");
    dos_set_attr("RO.DAT", attr_read_only);
    struct row {
        const char* file;
        uint8_t first, second;
        int rc;
    };
    const row rows[] = {
        {"F.DAT", open_read | share_deny_all, open_read | share_deny_none, 32},
        {"F.DAT", open_read | share_deny_write, open_read | share_deny_none, 0},
        {"F.DAT", open_read | share_deny_write, open_write | share_deny_none, 32},
        {"F.DAT", open_read | share_deny_none, open_read_write | share_deny_write, 0},
        {"F.DAT", open_write | share_deny_none, open_read | share_deny_write, 32},
        {"F.DAT", open_read | share_deny_read, open_write | share_deny_none, 0},
        {"F.DAT", open_read | share_deny_read, open_read | share_deny_none, 32},
        {"F.DAT", open_read_write | share_deny_none, open_read_write | share_deny_none, 0},
        {"F.DAT", open_read | share_compat, open_read_write | share_compat, 0},
        {"F.DAT", open_read | share_compat, open_read | share_deny_none, 32},
        {"F.DAT", open_read | share_deny_none, open_read | share_compat, 32},
        // A read-only file read in compatibility mode counts as deny-write.
        {"RO.DAT", open_read | share_compat, open_read | share_deny_none, 0},
        {"RO.DAT", open_read | share_deny_none, open_read | share_compat, 0},
        {"RO.DAT", open_read | share_deny_read, open_read | share_compat, 32},
    };
    for (const row& r : rows) {
        // b starts at -1, so the close below is skipped when the second open stored no handle.
        int a, b = -1;
        ASSERT_EQ(dos_open(r.file, r.first, a), 0);
        EXPECT_EQ(dos_open(r.file, r.second, b), r.rc)
            << r.file << " " << int(r.first) << " then " << int(r.second);
        // Both handles must be gone before the reopen below. In the fourth row a leftover
        // read-write, deny-write handle would refuse a second open of its own kind.
        if (b >= 0 && r.rc == 0) dos_close(b);
        dos_close(a);
        // Rows that expect 32 are retried too: the same mode now succeeds alone, so the refusal
        // came from the first open.
        ASSERT_EQ(dos_open(r.file, r.second, b), 0) << "the first open's close frees the file";
        dos_close(b);
    }
    int a, b;
    ASSERT_EQ(dos_open("F.DAT", open_read | share_deny_write, a), 0);
    EXPECT_EQ(dos_create("F.DAT", 0, b), err_sharing_violation);
    EXPECT_EQ(get("c/F.DAT"), "0123456789") << "a refused create truncates nothing";
    dos_close(a);
}

// Runs `child` in a forked process that holds what it opened until told to end; the parent
// runs `parent` meanwhile and `after` once the child has exited.
template <class C, class P, class A> void with_other_process(C child, P parent, A after) {
    // The ready pipe carries the child's one-byte setup result and the done pipe the parent's
    // release. The blocking reads fix the order: child sets up, parent checks, child exits, after
    // runs.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The result travels as a byte because a failed expectation in the child would be recorded
        // only in its own copy of the test state.
        bool ok = child();
        char c = ok ? '1' : '0';
        if (write(ready[1], &c, 1) != 1 || read(done[0], &c, 1) != 1) _exit(2);
        // _exit skips destructors and the fixture's teardown, so the child leaves the tree to the
        // parent, and its opens and locks end with the process.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1') << "the other process could not set up";
    // A failed ASSERT inside parent returns only from that callable, so the release byte below is
    // still sent.
    parent();
    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    // Waiting comes before after(), which expects the child's holds to be gone; without it the two
    // would race.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    after();
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

// The child opens the file in upper case and the parent in lower case, so the conflict must follow
// the file, not its spelling. Deleting the held file reports access denied, not a sharing
// violation.
TEST_F(sharing, deny_modes_hold_between_processes) {
    put("c/DOC.KVD", "doc");
    with_other_process(
        [] {
            int h;
            return dos_open("DOC.KVD", open_read_write | share_deny_all, h) == 0;
        },
        [] {
            int h;
            EXPECT_EQ(dos_open("doc.kvd", open_read | share_deny_none, h), err_sharing_violation);
            EXPECT_EQ(dos_delete("DOC.KVD"), err_access_denied);
        },
        [] {
            int h;
            EXPECT_EQ(dos_open("doc.kvd", open_read_write | share_deny_all, h), 0)
                << "the other process's exit released the file";
            dos_close(h);
        });
}

// Lock arguments are offset and length, so the child's lock (10, 10) covers bytes 10 to 19.
TEST_F(sharing, byte_range_locks_hold_between_processes) {
    put("c/REC.DAT", std::string(64, '.'));
    with_other_process(
        [] {
            int h;
            return dos_open("REC.DAT", open_read_write | share_deny_none, h) == 0 &&
                   dos_lock(h, 10, 10) == 0;
        },
        [] {
            int h;
            ASSERT_EQ(dos_open("REC.DAT", open_read_write | share_deny_none, h), 0);
            long pos;
            char buf[8];
            size_t n;
            EXPECT_EQ(dos_read(h, buf, 5, n), 0) << "bytes 0-4 are free";
            // Two bytes read from 12 fall wholly inside the locked range.
            dos_seek(h, 12, 0, pos);
            EXPECT_EQ(dos_read(h, buf, 2, n), err_lock_violation);
            dos_seek(h, 8, 0, pos);
            EXPECT_EQ(dos_write(h, "xxxx", 4, n), err_lock_violation) << "overlaps byte 10";
            // Bytes 15 to 34 share 15 to 19 with the child's lock.
            EXPECT_EQ(dos_lock(h, 15, 20), err_lock_violation);
            // Bytes 20 to 24 begin just past byte 19, and ranges that only touch do not conflict.
            EXPECT_EQ(dos_lock(h, 20, 5), 0);
            dos_close(h);
        },
        [] {
            int h;
            ASSERT_EQ(dos_open("REC.DAT", open_read_write | share_deny_none, h), 0);
            // The child never unlocked, so this succeeds only if its exit dropped the lock.
            EXPECT_EQ(dos_lock(h, 10, 10), 0);
            dos_close(h);
        });
}

// Both handles belong to one process, yet a lock held through h stops other: ownership goes with
// the open, not the process.
TEST_F(sharing, locks_of_one_open) {
    put("c/REC.DAT", std::string(64, '.'));
    int h, other;
    ASSERT_EQ(dos_open("REC.DAT", open_read_write | share_deny_none, h), 0);
    ASSERT_EQ(dos_open("REC.DAT", open_read | share_deny_none, other), 0);
    ASSERT_EQ(dos_lock(h, 0, 4), 0);
    EXPECT_EQ(dos_lock(h, 2, 4), err_lock_violation) << "no overlapping lock, even by its owner";
    char buf[4];
    size_t n;
    EXPECT_EQ(dos_read(h, buf, 4, n), 0) << "the owner reads its locked range";
    EXPECT_EQ(dos_read(other, buf, 4, n), err_lock_violation);
    EXPECT_EQ(dos_lock(other, 0, 1), err_lock_violation) << "a read-only open is refused too";
    // The refused unlock leaves bytes 0 to 3 locked, and the exact range is then released below.
    EXPECT_EQ(dos_unlock(h, 0, 3), err_lock_violation) << "unlock names the range exactly";
    EXPECT_EQ(dos_unlock(h, 0, 4), 0);
    EXPECT_EQ(dos_read(other, buf, 4, n), 0);
    // The same call on the same read-only handle now succeeds, so the earlier refusal came from
    // the overlap and not from the access mode.
    EXPECT_EQ(dos_lock(other, 0, 1), 0);
    dos_close(h);
    dos_close(other);
}

} // namespace
