// The near-heap ledger and its listing: entries in order, released blocks as free entries
// taken again, the outcomes for a sound and a damaged ledger, and the totals.
#include "print/heapdump.h"

#include "print_fixture.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The hook installed as standard output is a plain function and can't carry state, so the kept
// rows live in this static. SetUp empties it before each test.
std::vector<std::string>& listed() {
    static std::vector<std::string> v;
    return v;
}

// Standard output that also keeps row 24 each time a line feed scrolls it away.
void capture_with_rows(const char* data, size_t n) {
    // The bytes go to the captured text first, whatever is on row 24, so stdout_text() keeps blank
    // lines too while listed() skips empty rows.
    captured_output().append(data, n);
    for (size_t i = 0; i < n; ++i) {
        if (data[i] != '\n') continue;
        std::string r = screen_text::row(24);
        if (!r.empty()) listed().push_back(r);
        // Without this clearing, the same entry would still stand on row 24 at the next line feed
        // and be listed twice.
        clear_area(11, 24, 0, 24, 79); // the row the scroll brings in
    }
}

struct HeapDump : PrintTest {
    void SetUp() override {
        PrintTest::SetUp();
        listed().clear();
        // Set after the base SetUp, so that nothing done there can replace the hook.
        screen().standard_output = capture_with_rows;
    }
    // Builds the expected line from the block's own address, as pointer and as decimal, so the
    // tests don't depend on where a block lands.
    static std::string entry(int n, const char* kind, void* block, size_t size) {
        char line[100];
        std::snprintf(line, sizeof line, "%5d %s block %p %6" PRIuPTR ", size %5u", n, kind, block,
                      reinterpret_cast<uintptr_t>(block), static_cast<unsigned>(size));
        return line;
    }
};

TEST_F(HeapDump, ListsEveryEntryWithItsTotals) {
    void* a = heap_allocate(10);
    void* b = heap_allocate(20);
    void* c = heap_allocate(30);
    // Filling a block to its last byte must leave the ledger sound for the check below.
    std::memset(a, 1, 10);
    std::memset(c, 3, 30);
    heap_release(b);
    heap_release(b);       // twice: the ledger no longer holds it
    heap_release(nullptr); // and nothing
    EXPECT_EQ(heap_outcome::end, check_heap());

    // The first key starts the listing and the second ends it; heapdump() answers the second.
    bios.keys = {'a', 'z'};
    EXPECT_EQ('z', heapdump());
    ASSERT_EQ(3u, listed().size());
    EXPECT_EQ(entry(1, "USED", a, 10), listed()[0]);
    EXPECT_EQ(entry(2, "free", b, 20), listed()[1]);
    EXPECT_EQ(entry(3, "USED", c, 30), listed()[2]);
    std::string out = stdout_text();
    EXPECT_EQ(0u, out.find("heapdump() Hit a key to start.\r\n\r\n"));
    // The total counts released blocks as well: 10 + 30 in use and 20 freed make 60.
    size_t totals = out.find("OK - end of heap\r\n60 total heap size takeup.  2 used.  1 freed."
                             "\r\nmemavl 20,  stackavail ");
    EXPECT_NE(std::string::npos, totals) << out;
    // The closing text is 18 characters long, so finding it at size - 18 proves that nothing
    // follows it.
    EXPECT_EQ(out.size() - 18, out.rfind("\r\nDone. Hit a key."));
}

TEST_F(HeapDump, AReleasedEntryIsTakenAgain) {
    heap_allocate(10);
    void* b = heap_allocate(20);
    heap_allocate(30);
    heap_release(b);
    // The request for 5 takes over entry 2, which held 20. The entry takes the new size, so the
    // total is 10 + 5 + 30 = 45 and no entry remains free.
    void* d = heap_allocate(5);
    bios.keys = {'a', 'z'};
    heapdump();
    ASSERT_EQ(3u, listed().size());
    EXPECT_EQ(entry(2, "USED", d, 5), listed()[1]);
    EXPECT_NE(std::string::npos,
              stdout_text().find("45 total heap size takeup.  3 used.  0 freed."));
}

TEST_F(HeapDump, EmptyLedger) {
    bios.keys = {'a', 'z'};
    heapdump();
    EXPECT_TRUE(listed().empty());
    EXPECT_NE(
        std::string::npos,
        stdout_text().find("OK - empty heap\r\n0 total heap size takeup.  0 used.  0 freed."));
}

TEST_F(HeapDump, AnOverwrittenGuardEndsTheWalk) {
    struct Case {
        // Index of the block whose guard is damaged. With block 2 the two entries before it are
        // still listed; with block 0 the walk stops before listing anything.
        int broken;
        heap_outcome outcome;
        const char* text;
        size_t listed;
    } cases[] = {
        {2, heap_outcome::bad_node, "\aERROR - bad node in heap\r\nDone. Hit a key.", 2},
        {0, heap_outcome::bad_start, "\aERROR - bad start of heap\r\nDone. Hit a key.", 0},
    };
    for (const auto& c : cases) {
        // Each case needs an undamaged ledger of just three blocks, so the one damaged by the case
        // before is dropped first.
        reset_print_frame();
        listed().clear();
        captured_output().clear();
        void* blocks[3] = {heap_allocate(8), heap_allocate(8), heap_allocate(8)};
        static_cast<char*>(blocks[c.broken])[-1] = 'X'; // written just before the block
        EXPECT_EQ(c.outcome, check_heap());
        bios.keys = {'a', 'z'};
        heapdump();
        EXPECT_EQ(c.listed, listed().size());
        std::string out = stdout_text();
        EXPECT_EQ(out.size() - std::strlen(c.text), out.rfind(c.text)) << out;
        EXPECT_EQ(std::string::npos, out.find("total heap size")) << "no totals after an error";
    }
}

} // namespace
