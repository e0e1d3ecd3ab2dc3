// Word wrap on random sections: no text lost or reordered, no line too long, every
// paragraph filled as far as its words allow, and every section a sound chain with no line
// lost from the pool.
#include "addendum/reflow.h"
#include "form/line_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct text_line {
    std::string text;
    uint8_t flags = 0;
};

const std::string ruler(78, '\xF9');

// One item of a section: a ruler, or a paragraph (a hard return or a ruler ends it).
struct item {
    bool is_ruler = false;
    std::string text;  // paragraph: its lines joined with single spaces
    uint8_t flags = 0; // flags of its last line
    size_t lines = 0;
    bool operator==(const item& o) const {
        return is_ruler == o.is_ruler && text == o.text && flags == o.flags;
    }
};

std::vector<text_line> read_section(int s) {
    std::vector<text_line> out;
    for (int16_t n = pool().head[s]; n != no_line && out.size() <= pool_lines;
         n = pool_line(n)->next)
        out.push_back({pool_line(n)->text, pool_line(n)->flags});
    return out;
}

std::vector<item> items(const std::vector<text_line>& lines) {
    std::vector<item> out;
    bool open = false;
    for (const text_line& l : lines) {
        if (l.flags & line_ruler) {
            out.push_back({true, l.text, l.flags, 1});
            open = false;
            continue;
        }
        if (!open) out.push_back({});
        item& p = out.back();
        p.text += (p.lines ? " " : "") + l.text;
        p.flags = l.flags;
        ++p.lines;
        open = !(l.flags & line_para_end);
    }
    return out;
}

std::string without_spaces(const std::string& t) {
    std::string out;
    for (char c : t)
        if (c != ' ') out += c;
    return out;
}

// Words, each hyphen ending one: "well-known fact" and "well-" "known fact" read the same.
std::vector<std::string> tokens(const std::string& t) {
    std::vector<std::string> out;
    std::string w;
    for (char c : t) {
        if (c != ' ') w += c;
        if (c == ' ' || c == '-') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// Every section is a chain with sound back links; every line that no section reaches is
// free and clean, and the free count says how many there are.
::testing::AssertionResult pool_is_sound() {
    std::vector<int> owner(pool_lines, -1);
    for (int s = 0; s < section_count; ++s) {
        int16_t prev = no_line;
        for (int16_t n = pool().head[s]; n != no_line; n = pool_line(n)->next) {
            if (!pool_line(n)) return ::testing::AssertionFailure() << "bad line " << n;
            if (owner[n] != -1)
                return ::testing::AssertionFailure() << "line " << n << " reached twice";
            owner[n] = s;
            if (pool_line(n)->prev != prev)
                return ::testing::AssertionFailure() << "back link of line " << n;
            prev = n;
        }
    }
    int free_lines = 0;
    for (int n = 0; n < pool_lines; ++n) {
        if (owner[n] != -1) continue;
        const line_record& r = *pool_line(n);
        if (pool().held[n] || r.prev != no_line || r.next != no_line || r.text[0] || r.flags)
            return ::testing::AssertionFailure() << "line " << n << " lost from the pool";
        ++free_lines;
    }
    if (pool().free_count != free_lines)
        return ::testing::AssertionFailure()
               << "free count " << pool().free_count << ", free lines " << free_lines;
    return ::testing::AssertionSuccess();
}

int16_t line_at(int s, size_t index) {
    int16_t n = pool().head[s];
    for (size_t i = 0; i < index; ++i) n = pool_line(n)->next;
    return n;
}

bool in_section(int s, int16_t line) {
    for (int16_t n = pool().head[s]; n != no_line; n = pool_line(n)->next)
        if (n == line) return true;
    return false;
}

void build(int s, const std::vector<text_line>& lines) {
    int16_t prev = no_line;
    for (const text_line& l : lines) {
        int16_t n = alloc_line();
        ASSERT_NE(n, no_line);
        line_record& r = *pool_line(n);
        ASSERT_LT(l.text.size(), sizeof r.text);
        std::strcpy(r.text, l.text.c_str());
        r.flags = l.flags;
        r.prev = prev;
        if (prev == no_line)
            pool().head[s] = n;
        else
            pool_line(prev)->next = n;
        prev = n;
    }
}

// Reflows `line` and checks that the answer stands where the line stood.
void reflow_checked(int s, int16_t line, int steps, block_descriptor* block) {
    int16_t before = pool_line(line)->prev;
    int16_t got = reflow(s, line, steps, block);
    ASSERT_TRUE(in_section(s, got));
    EXPECT_EQ(pool_line(got)->prev, before);
    EXPECT_EQ(before == no_line ? pool().head[s] : pool_line(before)->next, got);
}

struct Generator {
    std::mt19937 rng;
    explicit Generator(unsigned seed) : rng(seed) {}
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // A word of letters, perhaps with one hyphen inside or at its end, never at its start.
    std::string word() {
        int len = chance(3) ? pick(30, 70) : pick(1, 12);
        std::string w;
        for (int i = 0; i < len; ++i) w += static_cast<char>('a' + pick(0, 25));
        if (len > 2 && chance(10)) w[static_cast<size_t>(pick(1, len - 2))] = '-';
        if (chance(10)) w += '-';
        return w;
    }
    // Paragraphs of words with single spaces, lines of up to 78 characters, some lines
    // empty, rulers between paragraphs; the last paragraph may lack its hard return.
    std::vector<text_line> clean_section() {
        std::vector<text_line> out;
        int paragraphs = pick(1, 5);
        for (int p = 0; p < paragraphs; ++p) {
            if (p > 0 && chance(15)) out.push_back({ruler, line_ruler});
            const uint8_t marks[] = {0, line_mark_a, line_mark_b, line_default,
                                     line_mark_a | line_mark_b};
            uint8_t flags = marks[pick(0, 4)];
            int lines = pick(1, 6);
            for (int l = 0; l < lines; ++l) {
                std::string text;
                if (!chance(10)) {
                    size_t target = static_cast<size_t>(pick(1, 78));
                    for (std::string w = word();
                         text.size() + 1 + w.size() <= target || (text.empty() && w.size() <= 78);
                         w = word())
                        text += (text.empty() ? "" : " ") + w;
                }
                out.push_back({text, flags});
            }
            if (p + 1 < paragraphs || chance(50)) out.back().flags |= line_para_end;
        }
        return out;
    }
    // Anything a line may hold: runs of spaces and hyphens, long runs without a break,
    // rulers anywhere, hard returns anywhere.
    std::vector<text_line> rough_section() {
        std::vector<text_line> out;
        int lines = pick(1, 40);
        for (int l = 0; l < lines; ++l) {
            if (chance(5)) {
                out.push_back({ruler, static_cast<uint8_t>(line_ruler | (chance(50) ? 1 : 0))});
                continue;
            }
            std::string text;
            int len = chance(15) ? 0 : pick(1, 78);
            for (int i = 0; i < len; ++i) {
                int c = pick(1, 100);
                text += c <= 55 ? 'a' : c <= 70 ? 'b' : c <= 90 ? ' ' : '-';
            }
            uint8_t flags = chance(25) ? line_para_end : 0;
            if (chance(10)) flags |= line_mark_a;
            out.push_back({text, flags});
        }
        return out;
    }
};

// The first piece of `b` that a reflow would move up: up to its first space (which goes)
// or its first hyphen (which stays), or all of it.
size_t first_piece(const std::string& b) {
    for (size_t i = 1; i < b.size(); ++i) {
        if (b[i] == ' ') return i;
        if (b[i] == '-') return i + 1;
    }
    return b.size();
}

TEST(ReflowProperty, ParagraphsAreFilledWithoutLosingText) {
    constexpr int s = 5, other = 8;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator gen(seed);
        ASSERT_TRUE(create_pool());
        const std::vector<text_line> original = gen.clean_section();
        const std::vector<text_line> untouched = gen.clean_section();
        build(s, original);
        build(other, untouched);

        // A few local reflows anywhere first, as typing and deleting would leave them.
        for (int k = gen.pick(0, 4); k > 0; --k) {
            int16_t n =
                line_at(s, static_cast<size_t>(gen.pick(0, int(read_section(s).size()) - 1)));
            reflow_checked(s, n, reflow_local, nullptr);
            ASSERT_TRUE(pool_is_sound());
        }
        // Then every paragraph from its first line to its end.
        int16_t prev = no_line;
        for (int16_t c = pool().head[s]; c != no_line;) {
            if (!(pool_line(c)->flags & line_ruler)) {
                reflow_checked(s, c, reflow_to_paragraph, nullptr);
                c = prev == no_line ? pool().head[s] : pool_line(prev)->next;
                while (!(pool_line(c)->flags & line_para_end) && pool_line(c)->next != no_line &&
                       !(pool_line(pool_line(c)->next)->flags & line_ruler))
                    c = pool_line(c)->next;
            }
            prev = c;
            c = pool_line(c)->next;
        }
        ASSERT_TRUE(pool_is_sound());

        const std::vector<text_line> after = read_section(s);
        const std::vector<item> want = items(original), got = items(after);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].is_ruler, want[i].is_ruler) << "item " << i;
            EXPECT_EQ(got[i].flags, want[i].flags) << "item " << i;
            if (want[i].is_ruler)
                EXPECT_EQ(got[i].text, want[i].text);
            else
                EXPECT_EQ(tokens(got[i].text), tokens(want[i].text)) << "paragraph " << i;
        }
        for (size_t i = 0; i < after.size(); ++i) {
            const text_line& a = after[i];
            if (a.flags & line_ruler) continue;
            EXPECT_LE(a.text.size(), size_t(wrap_width)) << "line " << i;
            if (a.flags & line_para_end || i + 1 == after.size()) continue;
            // A line inside a paragraph: not empty, and the next line's first piece does not
            // fit after it.
            const text_line& b = after[i + 1];
            ASSERT_FALSE(b.flags & line_ruler);
            EXPECT_FALSE(a.text.empty()) << "line " << i;
            EXPECT_FALSE(b.text.empty()) << "line " << i + 1;
            EXPECT_EQ(a.flags | line_para_end, b.flags | line_para_end) << "line " << i;
            // A line that ends in a hyphen may have taken its last word with the space after
            // it, which counted in the fit and was then dropped: it is held to one more.
            size_t sep = a.text.empty() || a.text.back() != ' ';
            EXPECT_GT(a.text.size() + sep + first_piece(b.text), size_t(wrap_width))
                << "line " << i << " could take more of \"" << b.text << "\" after \"" << a.text
                << "\"";
        }
        const std::vector<text_line> other_after = read_section(other);
        ASSERT_EQ(other_after.size(), untouched.size());
        for (size_t i = 0; i < untouched.size(); ++i)
            EXPECT_EQ(other_after[i].text, untouched[i].text);
    }
}

TEST(ReflowProperty, RoughTextKeepsItsCharactersAndTheChainsSound) {
    constexpr int s = 0, other = 9;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator gen(seed);
        ASSERT_TRUE(create_pool());
        build(s, gen.rough_section());
        build(other, gen.rough_section());
        const std::vector<item> want[2] = {items(read_section(s)), items(read_section(other))};
        for (int op = 0; op < 30; ++op) {
            int sec = gen.chance(50) ? s : other;
            int size = int(read_section(sec).size());
            int16_t line = line_at(sec, size_t(gen.pick(0, size - 1)));
            const int step_choices[] = {reflow_local, reflow_to_paragraph, 2, 3};
            block_descriptor b{line_at(sec, size_t(gen.pick(0, size - 1))), 0,
                               line_at(sec, size_t(gen.pick(0, size - 1))), 0, 2};
            reflow_checked(sec, line, step_choices[gen.pick(0, 3)], &b);
            ASSERT_TRUE(pool_is_sound()) << "operation " << op;
            // The block either is cleared or still names lines of its section.
            EXPECT_TRUE(b.begin_line == no_line || in_section(sec, b.begin_line));
            EXPECT_TRUE(b.end_line == no_line || in_section(sec, b.end_line));
            EXPECT_EQ(b.begin_line == no_line, b.end_line == no_line);
            for (int k = 0; k < 2; ++k) {
                const std::vector<text_line> now = read_section(k ? other : s);
                for (const text_line& l : now) ASSERT_LE(l.text.size(), size_t(line_text_max));
                const std::vector<item> got = items(now);
                ASSERT_EQ(got.size(), want[k].size()) << "operation " << op;
                for (size_t i = 0; i < got.size(); ++i) {
                    EXPECT_EQ(got[i].is_ruler, want[k][i].is_ruler);
                    EXPECT_EQ(without_spaces(got[i].text), without_spaces(want[k][i].text))
                        << "operation " << op << ", item " << i;
                }
            }
        }
    }
}

} // namespace
