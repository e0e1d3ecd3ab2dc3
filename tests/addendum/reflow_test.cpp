// Word wrap: splits of overlong lines, joins with the following lines of a paragraph, forced
// breaks, paragraph ends and rulers, the step count, the block descriptor, a full pool.
#include "addendum/reflow.h"
#include "form/line_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs reflow on small hand-made sections and compares the outcome line by line with a written-out
// result. The lines are taken from the pool and linked into a chain, reflow starts from one of
// them, and the chain is then read back as text and flags with its back links checked. Flags count
// in the comparison, so a paragraph end on the wrong line fails even when the text is right. The
// pool numbers kept from building show whether a line stayed, was replaced or went away. Tests
// with several cases create the pool again before each, so that numbers and counts start afresh.
struct text_line {
    std::string text;
    uint8_t flags = 0;
    bool operator==(const text_line&) const = default;
};

// gtest prints lists that differ through this. The flags are cast because a uint8_t would come out
// as a character, not as a number.
std::ostream& operator<<(std::ostream& os, const text_line& l) {
    return os << '"' << l.text << "\"/" << int(l.flags);
}

// At 78 characters a ruler is one longer than a wrapped line may be, so treating it as text would
// split it and show in the result.
const std::string ruler(78, '\xF9');
constexpr uint8_t end = line_para_end;

std::string rep(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

struct Reflow : ::testing::Test {
    static constexpr int s = 3;

    void SetUp() override { ASSERT_TRUE(create_pool()); }

    // Links new lines in both directions and returns their numbers in order. A negative section
    // sets no head, so such a chain can be reached only through those numbers. Each text must be
    // shorter than the record's array, leaving room for the closing zero, because strcpy copies
    // without a limit.
    std::vector<int16_t> build(const std::vector<text_line>& lines, int section = s) {
        std::vector<int16_t> numbers;
        for (const text_line& l : lines) {
            EXPECT_LT(l.text.size(), sizeof(line_record::text));
            int16_t n = alloc_line();
            EXPECT_NE(n, no_line);
            line_record& r = *pool_line(n);
            std::strcpy(r.text, l.text.c_str());
            r.flags = l.flags;
            if (numbers.empty()) {
                // Only the first line is the head. Building twice into one section would leave the
                // earlier chain without a head, so a test needs a new pool or another section for
                // that.
                if (section >= 0) pool().head[section] = n;
            } else {
                r.prev = numbers.back();
                pool_line(numbers.back())->next = n;
            }
            numbers.push_back(n);
        }
        return numbers;
    }
    // The section's lines from its head, checking every back link on the way.
    std::vector<text_line> lines(int16_t first) {
        std::vector<text_line> out;
        int16_t prev = no_line;
        // A chain can hold no more lines than the pool has, so the size limit ends the walk if
        // faulty links form a loop.
        for (int16_t n = first; n != no_line && out.size() <= pool_lines; n = pool_line(n)->next) {
            const line_record& r = *pool_line(n);
            EXPECT_EQ(r.prev, prev) << "back link of line " << n;
            out.push_back({r.text, r.flags});
            prev = n;
        }
        return out;
    }
    std::vector<text_line> section() { return lines(pool().head[s]); }
    // Lines taken from the pool, whether or not a section reaches them.
    int used() const { return pool_lines - pool().free_count; }
};

// Reflow starts at the first line of before. The steps are either a plain count of lines to pull
// up or one of the two named constants, and what names the case in a failure.
struct reflow_case {
    const char* what;
    std::vector<text_line> before;
    int steps;
    std::vector<text_line> after;
};

TEST_F(Reflow, SplitsAndJoins) {
    // The lengths are chosen around the limit of 77: x69 with " abcdefgh" is 69 + 9 = 78, one too
    // many, so it breaks at the space. In x70 with " ab-cdef", also 78, the part up to the hyphen
    // is 74 long and stays.
    const std::string x69 = rep('x', 69), x70 = rep('x', 70), a60 = rep('a', 60);
    // A join counts the space it adds: 60 + 1 + 16 = 77 fits, while a word of 17 makes 78 and
    // stays below. In the same way "abcdefgh" and 69 letters would make 78, so these two lines
    // remain apart.
    const reflow_case cases[] = {
        {"78 characters without a break split at 77",
         {{rep('A', 78), end}},
         reflow_local,
         {{rep('A', 77), 0}, {"A", end}}},
        {"a last word at column 70 moves to a new next line",
         {{x69 + " abcdefgh", end}},
         reflow_local,
         {{x69, 0}, {"abcdefgh", end}}},
        {"after a split the rest joins the next line when both fit",
         {{x69 + " abcdefgh", 0}, {"xyz", end}},
         reflow_local,
         {{x69, 0}, {"abcdefgh xyz", end}}},
        {"after a split the rest stays when the next line does not fit with it",
         {{x69 + " abcdefgh", 0}, {rep('y', 69), end}},
         reflow_local,
         {{x69, 0}, {"abcdefgh", 0}, {rep('y', 69), end}}},
        {"a hyphen that fits ends the first part",
         {{x70 + " ab-cdef", end}},
         reflow_local,
         {{x70 + " ab-", 0}, {"cdef", end}}},
        {"a space at column 77 is dropped at the break",
         {{rep('w', 77) + " ", end}},
         reflow_local,
         {{rep('w', 77), end}}},
        {"79 characters with an early break",
         {{"ab " + rep('c', 76), end}},
         reflow_to_paragraph,
         {{"ab", 0}, {rep('c', 76), end}}},
        {"a local reflow pulls up one line",
         {{"a", 0}, {"b", 0}, {"c", 0}, {"d", end}},
         reflow_local,
         {{"a b", 0}, {"c", 0}, {"d", end}}},
        {"two steps pull up two lines",
         {{"a", 0}, {"b", 0}, {"c", 0}, {"d", end}},
         2,
         {{"a b c", 0}, {"d", end}}},
        {"to the paragraph end the lines join and the end moves up",
         {{"one", 0}, {"two", 0}, {"three", end}},
         reflow_to_paragraph,
         {{"one two three", end}}},
        {"no space after a hyphen or a space",
         {{"well-", 0}, {"known ", 0}, {"fact", end}},
         reflow_to_paragraph,
         {{"well-known fact", end}}},
        {"only the words that fit move up",
         {{a60, 0}, {"bbbbbbbbbb cccccccccc dddddddd", end}},
         reflow_local,
         {{a60 + " bbbbbbbbbb", 0}, {"cccccccccc dddddddd", end}}},
        {"a word that fits with the length exactly 77",
         {{a60, 0}, {rep('b', 16) + " c", end}},
         reflow_local,
         {{a60 + " " + rep('b', 16), 0}, {"c", end}}},
        {"a word one too long stays",
         {{a60, 0}, {rep('b', 17) + " c", end}},
         reflow_to_paragraph,
         {{a60, 0}, {rep('b', 17) + " c", end}}},
        {"a leading space moves alone when the first word does not fit",
         {{x70, 0}, {" abcdefghij", end}},
         reflow_local,
         {{x70 + " ", 0}, {"abcdefghij", end}}},
        {"a leading space moves with what fits",
         {{"hello", 0}, {" world", end}},
         reflow_local,
         {{"hello  world", end}}},
        {"the paragraph end stops the reflow",
         {{"abc", end}, {"def", 0}, {"ghi", end}},
         reflow_to_paragraph,
         {{"abc", end}, {"def", 0}, {"ghi", end}}},
        {"the last line stops the reflow", {{"abc", 0}}, reflow_to_paragraph, {{"abc", 0}}},
        {"empty lines inside a paragraph go",
         {{"", 0}, {"abc", 0}, {"", 0}, {"def", end}},
         reflow_to_paragraph,
         {{"abc def", end}}},
        {"an empty paragraph stays",
         {{"", end}, {"abc", end}},
         reflow_to_paragraph,
         {{"", end}, {"abc", end}}},
        {"marks of the split line go to the new line, its end stays",
         {{x69 + " abcdefgh", end | line_mark_a | line_mark_b}},
         reflow_local,
         {{x69, line_mark_a | line_mark_b}, {"abcdefgh", end | line_mark_a | line_mark_b}}},
        // A ruler is never reflowed, even after a line that lacks its paragraph end.
        {"a ruler is not joined",
         {{"abc", 0}, {ruler, line_ruler}},
         reflow_to_paragraph,
         {{"abc", 0}, {ruler, line_ruler}}},
        // A full line taking a leading hyphen would hold 79 characters: nothing moves.
        {"a full line takes no leading hyphen",
         {{rep('A', 77), 0}, {"-x", end}},
         reflow_to_paragraph,
         {{rep('A', 77), 0}, {"-x", end}}},
        {"a full line may take a leading space up to 78",
         {{rep('A', 77), 0}, {" x", end}},
         reflow_local,
         {{rep('A', 77) + " ", 0}, {"x", end}}},
    };
    for (const reflow_case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(create_pool());
        std::vector<int16_t> n = build(c.before);
        // The answer is not needed here, because section() reads from the head, which reflow moves
        // when a split puts a new first line in front.
        reflow(s, n[0], c.steps, nullptr);
        EXPECT_EQ(section(), c.after);
        // The comparison of texts cannot see a line that was unlinked but not given back, or one
        // taken for nothing; the count of used lines can.
        EXPECT_EQ(used(), static_cast<int>(c.after.size()));
    }
}

TEST_F(Reflow, RulerLineIsLeftAlone) {
    std::vector<int16_t> n = build({{ruler, line_ruler}, {"abc", 0}, {"def", end}});
    // Starting on a ruler does nothing at all: the two lines below it would fit on one as "abc
    // def", yet they stay apart.
    EXPECT_EQ(reflow(s, n[0], reflow_to_paragraph, nullptr), n[0]);
    EXPECT_EQ(section(), (std::vector<text_line>{{ruler, line_ruler}, {"abc", 0}, {"def", end}}));
}

TEST_F(Reflow, AnswersTheLineThatStandsWhereTheGivenOneStood) {
    // A split puts a new line in front: the head moves to it and it is the answer.
    std::vector<int16_t> n = build({{rep('A', 78), end}});
    // The new line takes the first 77 characters and the old one keeps the rest, so the old number
    // now names the second line. A caller that holds a line number must go on with the answer.
    int16_t got = reflow(s, n[0], reflow_local, nullptr);
    EXPECT_NE(got, n[0]);
    EXPECT_EQ(pool().head[s], got);
    EXPECT_EQ(pool_line(got)->next, n[0]);

    // An empty line removed: the next line takes its place.
    ASSERT_TRUE(create_pool());
    // The empty line stands between two others, so its removal has to mend a link on each side;
    // both are checked below.
    n = build({{"before", end}, {"", 0}, {"abc", end}});
    EXPECT_EQ(reflow(s, n[1], reflow_to_paragraph, nullptr), n[2]);
    EXPECT_EQ(pool_line(n[0])->next, n[2]);
    EXPECT_EQ(pool_line(n[2])->prev, n[0]);

    // Lines pulled up: the same line.
    ASSERT_TRUE(create_pool());
    // The text of the second line is added to the first and the second goes, so the given number
    // remains valid.
    n = build({{"a", 0}, {"b", end}});
    EXPECT_EQ(reflow(s, n[0], reflow_to_paragraph, nullptr), n[0]);
}

// A forced break leaves the rest of a word that had no break in its first 77 characters:
// the next pass joins the following line to that rest without a space.
TEST_F(Reflow, ForcedBreakJoinsTheRestWithoutASpace) {
    // The 78 letters leave a single "A" for the next line. It is the tail of a broken word, so
    // "BBB" follows it at once; a space there would add a character that the text never had.
    std::vector<int16_t> n = build({{rep('A', 78), 0}, {"BBB", end}});
    reflow(s, n[0], reflow_local, nullptr);
    EXPECT_EQ(section(), (std::vector<text_line>{{rep('A', 77), 0}, {"ABBB", end}}));

    // A break at a space is no forced break: the space comes back between the words.
    ASSERT_TRUE(create_pool());
    // Again 78 characters with one left over, but the break falls on the space at column 76. The
    // rest "C" is a word of its own, so the join gives "C BBB".
    n = build({{rep('A', 76) + " C", 0}, {"BBB", end}});
    reflow(s, n[0], reflow_local, nullptr);
    EXPECT_EQ(section(), (std::vector<text_line>{{rep('A', 76), 0}, {"C BBB", end}}));
}

TEST_F(Reflow, ChainOfNoSectionKeepsTheHeads) {
    std::vector<int16_t> other = build({{"kept", end}});
    // 39 + 1 + 38 = 78 characters force a split at the space, and section -1 keeps the chain out
    // of all heads.
    std::vector<int16_t> chain = build({{rep('q', 39) + " " + rep('r', 38), end}}, -1);
    // The split puts a new line in front and no head records it, so the answer is the only way to
    // the start of the chain.
    int16_t first = reflow(-1, chain[0], reflow_local, nullptr);
    EXPECT_EQ(pool().head[s], other[0]);
    EXPECT_NE(first, chain[0]);
    EXPECT_EQ(lines(first), (std::vector<text_line>{{rep('q', 39), 0}, {rep('r', 38), end}}));
}

TEST_F(Reflow, WithoutAFreeLineAnOverlongLineIsCut) {
    std::vector<int16_t> n = build({{rep('A', 79), 0}, {" x", end}});
    // Takes every line that is left, so the split below finds none for the rest of the text.
    while (alloc_line() != no_line) {
    }
    // With no line for the rest, the 79 characters are cut to 78 and the last one is gone. The
    // next line is not pulled up either, although the paragraph goes on.
    reflow(s, n[0], reflow_to_paragraph, nullptr);
    EXPECT_EQ(section(), (std::vector<text_line>{{rep('A', 78), 0}, {" x", end}}));
}

// The indices refer to before and are turned into line numbers when the section is built, so they
// still name the same lines after reflow. The begin may stand after the end, as in the case of the
// removed empty line; what matters is which lines are named.
struct block_case {
    const char* what;
    std::vector<text_line> before;
    int start;      // index of the line reflowed from
    int begin, end; // indices of the lines holding the block's ends
    bool cleared;
};

TEST_F(Reflow, BlockDescriptorIsClearedWhenAnEndsLineIsSplitOrDeleted) {
    // 69 + 9 = 78 characters, one over the limit, so any reflow from this line splits it.
    const std::string split = rep('x', 69) + " abcdefgh";
    // Only the lines that hold the ends matter. With ends on the first and third lines, the second
    // may be pulled up whole and the block stays. A line that loses only some words keeps its
    // number: 70 + 1 + 2 = 73 takes "bc", the ten letters after it do not fit, and the block on
    // that line remains.
    const block_case cases[] = {
        {"begin on a split line", {{split, end}}, 0, 0, 0, true},
        {"end on a split line", {{"abc", end}, {split, end}}, 1, 0, 1, true},
        {"end on an empty line removed", {{"", 0}, {"abc", end}}, 0, 1, 0, true},
        {"begin on a line pulled up whole", {{"abc", 0}, {"def", end}}, 0, 1, 1, true},
        {"ends on lines that stay", {{"abc", 0}, {"def ghi", end}, {"x", end}}, 0, 0, 2, false},
        {"ends on a line partly pulled up",
         {{rep('a', 70), 0}, {"bc " + rep('d', 10), end}},
         0,
         1,
         1,
         false},
        {"a split line before the block's lines",
         {{split, 0}, {rep('y', 69), end}},
         0,
         1,
         1,
         false},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(create_pool());
        std::vector<int16_t> n = build(c.before);
        // Columns 1 and 2 and state 2 all differ from the cleared values -1 and 0, so a field left
        // as it was would show.
        block_descriptor b{n[c.begin], 1, n[c.end], 2, 2};
        reflow(s, n[c.start], reflow_to_paragraph, &b);
        // Losing one end clears both: in the second case the begin line "abc" is untouched, yet
        // its number and column go as well.
        if (c.cleared) {
            EXPECT_EQ(b.begin_line, no_line);
            EXPECT_EQ(b.end_line, no_line);
            EXPECT_EQ(b.begin_col, -1);
            EXPECT_EQ(b.end_col, -1);
            EXPECT_EQ(b.state, 0);
        } else {
            // A block that survives must name the very same pool lines, not merely lines with the
            // same text.
            EXPECT_EQ(b.begin_line, n[c.begin]);
            EXPECT_EQ(b.end_line, n[c.end]);
            EXPECT_EQ(b.state, 2);
        }
    }
}

} // namespace
