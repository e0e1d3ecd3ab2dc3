// The line pool: a fresh and a released pool, cyclic allocation and exhaustion, freeing and
// the free count, the recount, the section table, the first text line and the print lines.
#include "form/line_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What build writes into one pool record; links and section head follow from the position in the
// list.
struct text_line {
    std::string text;
    uint8_t flags;
};

const std::string ruler(78, '\xF9');

struct Pool : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(create_pool()); }

    // Builds section `s` from `lines` with alloc_line, linked in order.
    std::vector<int16_t> build(int s, const std::vector<text_line>& lines) {
        std::vector<int16_t> numbers;
        for (const text_line& l : lines) {
            // build expects enough free lines. ASSERT_NE cannot be used in a function that returns
            // a value, hence the EXPECT_NE.
            int16_t n = alloc_line();
            EXPECT_NE(n, no_line);
            line_record& r = *pool_line(n);
            std::strcpy(r.text, l.text.c_str());
            r.flags = l.flags;
            if (numbers.empty()) {
                // The head makes the section own the chain. With an empty list it stays no_line.
                pool().head[s] = n;
            } else {
                // Both directions are set by hand, so the tests using build do not depend on
                // link_line_after. The last line keeps the next of no_line that alloc_line gave
                // it.
                r.prev = numbers.back();
                pool_line(numbers.back())->next = n;
            }
            numbers.push_back(n);
        }
        return numbers;
    }
    // Takes every remaining line, unlinked.
    void exhaust() {
        while (alloc_line() != no_line) {
        }
    }
};

TEST_F(Pool, FreshPoolHasEveryLineFreeAndNoSection) {
    EXPECT_EQ(pool().free_count, pool_lines);
    for (int16_t h : pool().head) EXPECT_EQ(h, no_line);
    for (int n = 0; n < pool_lines; ++n) {
        const line_record* r = pool_line(n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->prev, no_line);
        EXPECT_EQ(r->next, no_line);
        EXPECT_EQ(r->text[0], 0);
        EXPECT_EQ(r->flags, 0);
        EXPECT_EQ(r->spare, 0);
    }
    EXPECT_EQ(pool_line(-1), nullptr);
    EXPECT_EQ(pool_line(pool_lines), nullptr);
}

TEST_F(Pool, CreatingAgainStartsFresh) {
    build(2, {{"text", line_para_end}});
    alloc_line();
    ASSERT_TRUE(create_pool());
    EXPECT_EQ(pool().head[2], no_line);
    EXPECT_EQ(pool().free_count, pool_lines);
    EXPECT_EQ(pool_line(0)->text[0], 0);
    EXPECT_EQ(alloc_line(), 0);
}

TEST_F(Pool, ReleasedPoolRefusesEveryOperation) {
    build(0, {{"text", 0}});
    release_pool();
    EXPECT_EQ(pool().head[0], no_line);
    EXPECT_EQ(pool_line(0), nullptr);
    EXPECT_EQ(alloc_line(), no_line);
    free_line(0);
    // free_line must not raise the count of a released pool, or a caller would believe that lines
    // can be had.
    EXPECT_EQ(pool().free_count, 0);
    EXPECT_EQ(first_text_line(0, false), no_line);
    EXPECT_EQ(count_print_lines(0), 0);
    EXPECT_EQ(recount_free_lines(), 0);
}

TEST_F(Pool, AllocationSearchesCyclicallyFromTheLastLineReturned) {
    EXPECT_EQ(alloc_line(), 0);
    EXPECT_EQ(alloc_line(), 1);
    EXPECT_EQ(alloc_line(), 2);
    free_line(1);
    EXPECT_EQ(alloc_line(), 3); // not the freed line 1: the search goes on after 2
    for (int n = 4; n < pool_lines; ++n) ASSERT_EQ(alloc_line(), n);
    EXPECT_EQ(pool().free_count, 1);
    EXPECT_EQ(alloc_line(), 1); // after 399 comes 0 (taken), then 1
    EXPECT_EQ(pool().free_count, 0);
    EXPECT_EQ(alloc_line(), no_line);
    // The last line returned was 1, so the search has to run on to 200 to find the one free line.
    free_line(200);
    EXPECT_EQ(pool().free_count, 1);
    EXPECT_EQ(alloc_line(), 200);
    EXPECT_EQ(pool().free_count, 0);
}

TEST_F(Pool, SectionHeadsAndLinkedLinesAreNotFree) {
    pool().head[3] = 2;     // an empty one-line section owns its line
    pool_line(4)->prev = 7; // linked, though never handed out here
    const int16_t expected[] = {0, 1, 3, 5};
    for (int16_t n : expected) EXPECT_EQ(alloc_line(), n);
}

// A line handed out and not yet linked anywhere still looks free by its links; it must not
// be handed out again, or two chains would share one record.
TEST_F(Pool, LineNotYetLinkedIsNotHandedOutTwice) {
    // Takes 0 to 398 without linking them. The next call must give 399 and the one after it
    // nothing, although the links of the lines still read no_line.
    for (int n = 0; n < pool_lines - 1; ++n) alloc_line();
    int16_t last = alloc_line();
    EXPECT_EQ(last, pool_lines - 1);
    EXPECT_EQ(alloc_line(), no_line);
    EXPECT_EQ(pool().free_count, 0);
}

TEST_F(Pool, AllocatedLineComesClearedWhateverItsFreeRecordHeld) {
    line_record& r = *pool_line(0); // free: no links, not held, no head
    std::strcpy(r.text, "left over");
    r.flags = line_ruler | line_para_end;
    r.spare = 9;
    ASSERT_EQ(alloc_line(), 0);
    EXPECT_EQ(r.prev, no_line);
    EXPECT_EQ(r.next, no_line);
    EXPECT_EQ(r.text[0], 0);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.spare, 0);
}

TEST_F(Pool, LinkingBeforeTheHeadAndUnlinkingItMoveTheHead) {
    std::vector<int16_t> n = build(2, {{"a", 0}, {"b", 0}});
    int16_t x = alloc_line();
    // x goes before the head, so the head must move to x. Once y follows a, the chain is x, a, y,
    // b, and last_in_chain has to end at b.
    link_line_before(2, n[0], x);
    EXPECT_EQ(pool().head[2], x);
    EXPECT_EQ(pool_line(x)->next, n[0]);
    EXPECT_EQ(pool_line(n[0])->prev, x);
    int16_t y = alloc_line();
    link_line_after(n[0], y); // between a and b
    EXPECT_EQ(pool_line(n[0])->next, y);
    EXPECT_EQ(pool_line(n[1])->prev, y);
    EXPECT_EQ(last_in_chain(x), n[1]);
    // Taking out x moves the head back to a; taking out y joins a and b again.
    unlink_line(2, x);
    unlink_line(2, y);
    EXPECT_EQ(pool().head[2], n[0]);
    EXPECT_EQ(pool_line(n[0])->prev, no_line);
    EXPECT_EQ(pool_line(n[0])->next, n[1]);
    EXPECT_EQ(pool_line(x)->next, no_line);
    EXPECT_EQ(pool_line(y)->prev, no_line);
}

TEST_F(Pool, SectionHoldsTextPastRulersAndDefaultText) {
    // A single empty line holds nothing, but a second line counts even when both are empty.
    // Default text alone does not count, and a ruler is passed over to look at what follows.
    const struct {
        const char* why;
        std::vector<text_line> lines;
        bool holds;
    } cases[] = {
        {"one empty line", {{"", 0}}, false},
        {"text", {{"typed", 0}}, true},
        {"an empty line with one after it", {{"", 0}, {"", 0}}, true},
        {"only default text", {{"default", line_default | line_para_end}}, false},
        {"a ruler, then text", {{ruler, line_ruler}, {"typed", 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share section 3, so each starts with a new pool.
        ASSERT_TRUE(create_pool());
        build(3, c.lines);
        EXPECT_EQ(c.holds, section_holds_text(3));
    }
    EXPECT_FALSE(section_holds_text(-1));
}

TEST_F(Pool, FreeLineClearsTheRecordAndCountsOnce) {
    std::vector<int16_t> n = build(0, {{"first", 0}, {"second", line_para_end | line_mark_b}});
    line_record& r = *pool_line(n[1]);
    r.spare = 7;
    // The neighbour's link is cut by hand before the line is freed; otherwise section 0 would
    // still lead to a free line.
    pool_line(n[0])->next = no_line;
    free_line(n[1]);
    EXPECT_EQ(r.prev, no_line);
    EXPECT_EQ(r.next, no_line);
    EXPECT_EQ(r.text[0], 0);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.spare, 0);
    // Two lines taken and one given back leave 400 - 1 free. Freeing the same line again, or a
    // number outside the pool, must not change that.
    EXPECT_EQ(pool().free_count, pool_lines - 1);
    free_line(n[1]);
    free_line(-1);
    free_line(pool_lines);
    EXPECT_EQ(pool().free_count, pool_lines - 1);
}

TEST_F(Pool, RecountFreesLinesThatNoSectionReaches) {
    build(0, {{"one", 0}, {"two", 0}, {"three", line_para_end}});
    build(4, {{"", 0}}); // an empty section still owns its line
    // Taken but not reachable from a head, so the recount must reclaim and clear it.
    int16_t leaked = alloc_line();
    std::strcpy(pool_line(leaked)->text, "lost");
    line_record& stray = *pool_line(300); // damaged links on a line nobody owns
    stray.next = 301;
    pool().free_count = 17; // out of step
    // Four lines are owned: three in section 0 and the empty one in section 4. The wrong count of
    // 17 is replaced, not adjusted.
    EXPECT_EQ(recount_free_lines(), pool_lines - 4);
    EXPECT_EQ(pool().free_count, pool_lines - 4);
    EXPECT_EQ(pool_line(leaked)->text[0], 0);
    EXPECT_EQ(stray.next, no_line);
    EXPECT_EQ(std::string(pool_line(pool().head[0])->text), "one");
    // The owned lines stay taken, the reclaimed ones can be had again.
    int taken = 0;
    while (alloc_line() != no_line) ++taken;
    EXPECT_EQ(taken, pool_lines - 4);
}

TEST_F(Pool, DamagedChainEndsEveryWalk) {
    std::vector<int16_t> n = build(1, {{ruler, line_ruler}, {ruler, line_ruler}});
    // The two rulers now form a ring, so a walk meets no no_line and has to stop by other means.
    // The recount must count them once: 400 - 2.
    pool_line(n[1])->next = n[0];
    pool_line(n[0])->prev = n[1];
    EXPECT_EQ(first_text_line(1, false), no_line);
    EXPECT_EQ(count_print_lines(1), 0); // rulers only, however often the walk goes round
    EXPECT_EQ(recount_free_lines(), pool_lines - 2);
}

TEST(SectionTable, NamesAndMenuTextsInFileOrder) {
    const char* names[] = {"1",     "B-1-1", "B-1-3", "B-2-1", "B-2-3",
                           "C-1-3", "C-1-6", "C-2-3", "C-2-6", "2"};
    for (int s = 0; s < section_count; ++s) {
        EXPECT_STREQ(section_table[s].name, names[s]);
        EXPECT_EQ(find_section(names[s]), s);
    }
    // The table has one entry beyond section_count, closed by an empty name. Searching for an
    // empty name must still give -1, not the number of that entry.
    EXPECT_EQ(section_table[section_count].name[0], 0);
    EXPECT_STREQ(section_table[0].menu_text, "1  1. <Beginning Addenda>");
    EXPECT_STREQ(section_table[5].menu_text, "C  C. Plumbing and Electrical Comments");
    EXPECT_STREQ(section_table[9].menu_text, "2  2. <Ending Addenda>");
    EXPECT_EQ(find_section("C-2-7"), -1);
    EXPECT_EQ(find_section(""), -1);
}

// Differs from -1, which stands for no line, and from an index into lines.
constexpr int appended = -2; // the answer is a new empty line linked at the section's end

struct first_case {
    const char* what;
    std::vector<text_line> lines;
    bool paragraph;
    int expected; // index into lines, appended, or -1
};

TEST_F(Pool, FirstTextLine) {
    const uint8_t dflt = line_default;
    const uint8_t dflt_end = line_default | line_para_end;
    const first_case cases[] = {
        {"plain text", {{"abc", 0}}, false, 0},
        {"empty line", {{"", 0}}, false, 0},
        {"rulers skipped", {{ruler, line_ruler}, {ruler, line_ruler}, {"abc", 0}}, false, 2},
        {"default text skipped", {{"d1", dflt}, {"d2", dflt_end}, {"user", 0}}, false, 2},
        {"ruler then default", {{ruler, line_ruler | dflt}, {"d", dflt_end}, {"u", 0}}, false, 2},
        {"ruler at the end", {{ruler, line_ruler}}, false, appended},
        {"default text at the end", {{"d1", dflt}, {"d2", dflt_end}}, false, appended},
        {"without the paragraph option",
         {{"d1", dflt}, {"d2", dflt_end}, {ruler, line_ruler}, {"", 0}, {"text", 0}},
         false,
         3},
        {"paragraph option: next line with text",
         {{"d1", dflt}, {"d2", dflt_end}, {ruler, line_ruler}, {"", 0}, {"text", 0}},
         true,
         4},
        {"paragraph option: default text with text counts",
         {{"d1", dflt_end}, {"d2", dflt}},
         true,
         1},
        {"paragraph option: nothing follows", {{"d", dflt_end}}, true, -1},
        {"paragraph option without a default paragraph end", {{"d", dflt}}, true, appended},
    };
    for (const first_case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(create_pool());
        std::vector<int16_t> n = build(6, c.lines);
        int16_t got = first_text_line(6, c.paragraph);
        if (c.expected == appended) {
            ASSERT_NE(got, no_line);
            const line_record& r = *pool_line(got);
            EXPECT_EQ(r.prev, n.back());
            EXPECT_EQ(pool_line(n.back())->next, got);
            EXPECT_EQ(r.next, no_line);
            EXPECT_EQ(r.text[0], 0);
            EXPECT_EQ(r.flags, 0);
            // The appended line costs one more: for a single ruler 400 - 1 - 1 = 398 lines stay
            // free.
            EXPECT_EQ(pool().free_count, pool_lines - n.size() - 1);
        } else {
            EXPECT_EQ(got, c.expected < 0 ? no_line : n[c.expected]);
            // No line may be taken from the pool when an existing one is the answer or when
            // nothing follows.
            EXPECT_EQ(pool().free_count, pool_lines - n.size());
        }
    }
}

TEST_F(Pool, FirstTextLineOfNoSectionOrWithoutAFreeLine) {
    EXPECT_EQ(first_text_line(0, false), no_line);
    EXPECT_EQ(first_text_line(-1, false), no_line);
    EXPECT_EQ(first_text_line(section_count, false), no_line);
    // A ruler alone would get a new line appended. With the pool used up the answer is no_line,
    // and the ruler must stay the last line.
    std::vector<int16_t> n = build(0, {{ruler, line_ruler}});
    exhaust();
    EXPECT_EQ(first_text_line(0, false), no_line);
    EXPECT_EQ(pool_line(n[0])->next, no_line);
}

struct count_case {
    std::vector<text_line> lines;
    int expected;
};

TEST_F(Pool, CountPrintLines) {
    // Empty lines count only when text follows: a, empty, b, empty, empty gives 3. Rulers are not
    // counted and do not make an empty line before them count, so a, empty, ruler gives 1. Default
    // text counts like typed text.
    const count_case cases[] = {
        {{}, 0},
        {{{"", 0}}, 0},
        {{{"a", 0}}, 1},
        {{{"", 0}, {"a", 0}}, 2},
        {{{"a", 0}, {"", line_para_end}, {"b", 0}, {"", 0}, {"", 0}}, 3},
        {{{ruler, line_ruler}, {"a", 0}, {ruler, line_ruler}, {"b", 0}}, 2},
        {{{"a", 0}, {"", 0}, {ruler, line_ruler}}, 1},
        {{{ruler, line_ruler}}, 0},
        {{{"default", line_default}, {"", 0}}, 1},
    };
    for (const count_case& c : cases) {
        ASSERT_TRUE(create_pool());
        build(9, c.lines);
        EXPECT_EQ(count_print_lines(9), c.expected) << "case with " << c.lines.size() << " lines";
    }
    EXPECT_EQ(count_print_lines(-1), 0);
    EXPECT_EQ(count_print_lines(section_count), 0);
}

} // namespace
