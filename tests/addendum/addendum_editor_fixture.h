// A fresh addendum editor for tests: the text fixture's screen and launcher block, a created
// line pool, sections built from texts and flags, a scripted typist, and checks that every
// section is a sound chain and the pool has lost no line.
#pragma once
#include "addendum/addendum_editor.h"
#include "addendum/section_entry.h"
#include "common/memory.h"
#include "common/windows.h"
#include "form/line_pool.h"
#include "menu/menu_hooks.h"
#include "menu/sections_menu.h"
#include "platform/process.h"
#include "text/text_fixture.h"

#include <cstring>
#include <string>
#include <vector>

struct text_line {
    std::string text;
    uint8_t flags = 0;
    bool operator==(const text_line& o) const { return text == o.text && flags == o.flags; }
};

inline std::ostream& operator<<(std::ostream& os, const text_line& l) {
    return os << '"' << l.text << "\"/" << int(l.flags);
}

inline const std::string ruler_text(78, '\xF9');

// The date Alt-T puts in today.
inline std::string today_date() {
    const plat::dos_date d = plat::get_date();
    char text[16];
    std::snprintf(text, sizeof text, "%2d/%2d/%02d", d.month % 100, d.day % 100,
                  (d.year % 100 + 100) % 100);
    return text;
}
inline constexpr int test_section = 5; // "C-1-3"

struct AddendumEditorTest : TextFixture {
    slow_keys keys;

    void SetUp() override {
        TextFixture::SetUp();
        ASSERT_TRUE(create_pool());
    }

    // Builds section `s` from `lines`, linked in order; answers the line numbers.
    static std::vector<int16_t> build(int s, const std::vector<text_line>& lines) {
        std::vector<int16_t> numbers;
        for (const text_line& l : lines) {
            int16_t n = alloc_line();
            EXPECT_NE(n, no_line);
            line_record& r = *pool_line(n);
            std::snprintf(r.text, sizeof r.text, "%s", l.text.c_str());
            r.flags = l.flags;
            if (numbers.empty()) {
                pool().head[s] = n;
            } else {
                r.prev = numbers.back();
                pool_line(numbers.back())->next = n;
            }
            numbers.push_back(n);
        }
        return numbers;
    }
    static std::vector<text_line> section(int s = test_section) {
        std::vector<text_line> out;
        for (int16_t n = pool().head[s]; n != no_line && out.size() <= pool_lines;
             n = pool_line(n)->next)
            out.push_back({pool_line(n)->text, pool_line(n)->flags});
        return out;
    }
    static std::vector<std::string> texts(int s = test_section) {
        std::vector<std::string> out;
        for (const text_line& l : section(s)) out.push_back(l.text);
        return out;
    }

    // Runs the editor on `s` from line `line` (an index into the section), column `col`,
    // with `script` typed and then Esc.
    void edit(const std::vector<uint16_t>& script, int line = 0, int col = 0,
              int s = test_section) {
        int16_t n = pool().head[s];
        for (int i = 0; i < line; ++i) n = pool_line(n)->next;
        keys.keys.assign(script.begin(), script.end());
        keys.keys.push_back(key_esc);
        char work[80];
        edit_section(s, n, col, work);
        EXPECT_TRUE(keys.keys.empty()) << "keys left unread";
    }
    // The index, in its section, of the editor's current line.
    static int current_index(int s = test_section) {
        int i = 0;
        for (int16_t n = pool().head[s]; n != no_line; n = pool_line(n)->next, ++i)
            if (n == addendum_editor().line) return i;
        return -1;
    }
    // Text row `row` of the window as it shows: 78 cells after the border.
    static std::string row_text(int row) {
        std::string s = cells(row, 1, 78);
        while (!s.empty() && (s.back() == '_' || s.back() == ' ')) s.pop_back();
        return s;
    }

    // Every section a sound chain (links both ways, no cycle, no line in two places), and
    // every line either reached from a head or free, the free count counting exactly those.
    static void expect_sound_pool() {
        std::vector<int> owner(pool_lines, -1);
        int reached = 0;
        for (int s = 0; s < section_count; ++s) {
            int16_t prev = no_line;
            for (int16_t n = pool().head[s]; n != no_line; n = pool_line(n)->next) {
                ASSERT_GE(n, 0);
                ASSERT_LT(n, pool_lines);
                ASSERT_EQ(owner[n], -1) << "line " << n << " reached twice";
                owner[n] = s;
                ++reached;
                EXPECT_EQ(pool_line(n)->prev, prev) << "line " << n;
                EXPECT_LE(std::strlen(pool_line(n)->text), 78u);
                prev = n;
            }
        }
        int free_lines = 0;
        for (int n = 0; n < pool_lines; ++n) {
            if (owner[n] >= 0) continue;
            const line_record& r = *pool_line(n);
            EXPECT_EQ(r.prev, no_line) << "line " << n << " lost";
            EXPECT_EQ(r.next, no_line) << "line " << n << " lost";
            ++free_lines;
        }
        EXPECT_EQ(reached + free_lines, pool_lines);
        EXPECT_EQ(pool().free_count, free_lines);
    }
};
