// Blocks on random sections: a copy adds exactly the block's characters, a deletion takes
// exactly them away and a move keeps them all, the pool never loses a line; and a section of
// random word-wrapped paragraphs written as a block file reads back into the same lines.
#include "addendum/block_file.h"
#include "addendum/block_fixture.h"
#include "addendum/reflow.h"

#include <random>
#include <sstream>

namespace {

using BlockProperty = BlockTest;

// Runs block commands and block file round trips on randomly built sections and compares the
// outcome with figures worked out separately. The first test counts the characters of the marked
// block before a copy, move or deletion and checks the section's total against them afterwards.
// The second settles random paragraphs with reflow, writes them to a file and compares the chain
// read back. Both generators have constant seeds, so a failing round comes up again on the next
// run. Line numbers belong to the pool, which is made anew each round, so positions are turned
// into numbers only after the section is built.
int16_t line_at(int i) {
    int16_t n = pool().head[test_section];
    for (int k = 0; k < i; ++k) n = pool_line(n)->next;
    return n;
}

// Counts links from the section's head; -1 means the line is not in the section. It serves the
// failure trace only.
int index_of(int16_t n) {
    int i = 0;
    for (int16_t k = pool().head[test_section]; k != no_line; k = pool_line(k)->next, ++i)
        if (k == n) return i;
    return -1;
}

// Rulers are left out here and in held_chars alike, otherwise the sums would not match. Line ends
// are not counted either, so splitting a line does not change the total by itself.
size_t chars_of(const std::vector<text_line>& lines) {
    size_t n = 0;
    for (const text_line& l : lines)
        if (!(l.flags & line_ruler)) n += l.text.size();
    return n;
}

// The characters that block `b` holds, rulers not counted.
size_t held_chars(const block_descriptor& b) {
    size_t n = 0;
    for (int16_t k = b.begin_line; k != no_line; k = pool_line(k)->next) {
        int from = 0, to = 0;
        const line_record& r = *pool_line(k);
        if (!(r.flags & line_ruler) && block_columns(b, k, from, to)) {
            // The last column is inclusive and may lie past the text. With 10 characters, columns
            // 4 to 45 hold min(46, 10) - 4 = 6, while a start at column 20 would give -10 and
            // counts as 0.
            const int len = static_cast<int>(std::strlen(r.text));
            n += static_cast<size_t>(std::max(0, std::min(to + 1, len) - from));
        }
        // The chain runs on to the end of the section, so the walk has to stop at the block's last
        // line.
        if (k == b.end_line) break;
    }
    return n;
}

// One word in eight gets a hyphen and up to five more letters, which gives word wrap a second kind
// of break. The longest is 12 + 1 + 5 = 18 characters.
std::string word(std::mt19937& gen) {
    const int len = std::uniform_int_distribution<int>(1, 12)(gen);
    std::string w;
    for (int i = 0; i < len; ++i) w += static_cast<char>('a' + gen() % 26);
    if (gen() % 8 == 0) w += "-" + std::string(1 + gen() % 5, 'x');
    return w;
}

TEST_F(BlockProperty, CopyMoveAndDeleteKeepEveryCharacterAccountedFor) {
    std::mt19937 gen(42);
    for (int round = 0; round < 300; ++round) {
        release_pool();
        ASSERT_TRUE(create_pool());
        const int count = std::uniform_int_distribution<int>(1, 12)(gen);
        std::vector<text_line> lines;
        for (int i = 0; i < count; ++i) {
            if (gen() % 10 == 0) {
                lines.push_back({ruler_text, line_ruler});
                continue;
            }
            std::string t;
            const int len = std::uniform_int_distribution<int>(0, 40)(gen);
            for (int c = 0; c < len; ++c)
                t += static_cast<char>(gen() % 5 ? 'a' + gen() % 26 : ' ');
            lines.push_back({t, static_cast<uint8_t>(gen() % 3 == 0 ? line_para_end : 0)});
        }
        build(test_section, lines);
        // Texts have at most 40 characters but columns go up to 45, so the cursor and the block's
        // ends can also stand past the end of a line.
        auto pick = [&](int& line, int& col) {
            line = std::uniform_int_distribution<int>(0, count - 1)(gen);
            col = std::uniform_int_distribution<int>(0, 45)(gen);
        };
        int bl, bc, el, ec, cl, cc;
        pick(bl, bc);
        pick(el, ec);
        pick(cl, cc);
        auto& e = addendum_editor();
        e.section = test_section;
        e.line = line_at(cl);
        e.col = cc;
        e.row = first_text_row;
        e.block = {line_at(bl), static_cast<int16_t>(bc), line_at(el), static_cast<int16_t>(ec), 2};
        // The two ends were picked in any order. held_chars walks forward from the first, so with
        // the ends swapped it would miss the last line and run on to the section's end.
        order_block(e.block);
        const size_t before = chars_of(section());
        const size_t held = held_chars(e.block);
        const char command = "CVY"[gen() % 3];
        const block_descriptor marked = e.block;
        // Holds the section before and after the command with the block and cursor; SCOPED_TRACE
        // shows it only when a check fails.
        std::ostringstream dump;
        for (const text_line& l : section()) dump << l << "\n";
        dump << "block " << index_of(e.block.begin_line) << "," << e.block.begin_col << " - "
             << index_of(e.block.end_line) << "," << e.block.end_col << " cursor " << cl << ","
             << cc << " " << command << "\n";
        run_block_command(command);
        for (const text_line& l : section()) dump << l << "\n";
        SCOPED_TRACE(dump.str());
        const size_t after = chars_of(section());
        // A state of 0 means the command was carried out; a refused copy or move leaves the block
        // marked.
        const bool done = e.block.state == 0;
        // With 100 characters before and 30 in the block, a deletion must leave 70, a copy 130 and
        // a move 100.
        if (command == 'Y') {
            EXPECT_TRUE(done);
            EXPECT_EQ(after, before - held) << "round " << round;
        } else if (done) {
            EXPECT_EQ(after, command == 'C' ? before + held : before) << "round " << round;
        } else {
            EXPECT_EQ(after, before); // the cursor was inside: nothing happened
            EXPECT_EQ(e.block.begin_line, marked.begin_line);
        }
        // The command may have removed or moved the line under the cursor, so the editor must end
        // on a line that the section still has.
        EXPECT_TRUE(line_in_section(test_section, e.line)) << "round " << round;
        expect_sound_pool();
        if (HasFailure()) break;
    }
}

TEST_F(BlockProperty, WrappedParagraphsWrittenAndReadBackAreTheSameLines) {
    std::mt19937 gen(7);
    for (int round = 0; round < 60; ++round) {
        release_pool();
        ASSERT_TRUE(create_pool());
        std::vector<text_line> raw;
        const int paragraphs = std::uniform_int_distribution<int>(1, 4)(gen);
        for (int p = 0; p < paragraphs; ++p) {
            const int words = std::uniform_int_distribution<int>(1, 40)(gen);
            std::string line;
            for (int w = 0; w < words; ++w) {
                std::string next = word(gen);
                // A line of 40 characters takes a word of 9, as 40 + 9 + 1 = 50, but not one of
                // 10. These lines are shorter than wrapped ones, so reflow has to join them.
                if (line.size() + next.size() + 1 > 50) {
                    raw.push_back({line, 0});
                    line.clear();
                }
                line += (line.empty() ? "" : " ") + next;
            }
            raw.push_back({line, line_para_end});
        }
        build(test_section, raw);
        // Settle every paragraph as word wrap leaves it.
        for (int16_t n = pool().head[test_section]; n != no_line;) {
            // Reflow may put another line in this place, so the walk must go on from its answer
            // and not from the old number.
            n = reflow(test_section, n, reflow_to_paragraph, nullptr);
            while (n != no_line && !(pool_line(n)->flags & line_para_end)) n = pool_line(n)->next;
            if (n != no_line) n = pool_line(n)->next;
        }
        const std::vector<text_line> settled = section();
        // The end column given below is the length of this last line, one past its last character,
        // so the whole text is inside the block.
        const int16_t last = line_at(static_cast<int>(settled.size()) - 1);
        const block_descriptor whole{pool().head[test_section], 0, last,
                                     static_cast<int16_t>(settled.back().text.size()), 2};
        ASSERT_TRUE(write_block_file("C:\\DOC\\ROUND.KVD", whole));
        line_chain chain;
        ASSERT_EQ(read_block_file("C:\\DOC\\ROUND.KVD", chain), block_read::done);
        std::vector<text_line> back;
        for (int16_t n = chain.first; n != no_line; n = pool_line(n)->next) {
            back.push_back({pool_line(n)->text, pool_line(n)->flags});
            if (n == chain.last) break;
        }
        EXPECT_EQ(back, settled) << "round " << round;
        // The texts and flags were copied into back, so the chain's lines can return to the pool.
        free_chain(chain);
        if (HasFailure()) break;
    }
}

} // namespace
