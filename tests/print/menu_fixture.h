// Fixture for the print menus: the PAK fixture with the page command recording the page of
// every P command run, the screen kept at every key a menu reads, and PAKs of numbered pages.
#pragma once
#include "pak_fixture.h"

#include "common/keys.h"
#include "print/p_init.h"

#include <set>
#include <string>
#include <vector>

struct MenuTest : PakTest {
    static MenuTest* self;
    std::vector<int> printed;                      // the page of each P command run
    std::vector<std::vector<std::string>> screens; // the screen at each menu key read

    void SetUp() override {
        PakTest::SetUp();
        self = this;
        print_hooks().page_command = [](const char* t) {
            self->printed.push_back(static_cast<unsigned char>(t[1]));
        };
        keys.otherwise = key_esc;
        keys.before_read = [] {
            if (print_frame().message_text[0] == '\0') self->screens.push_back(capture());
        };
    }
    void TearDown() override {
        keys.before_read = nullptr;
        PakTest::TearDown();
    }
    // The 25 rows of 80 cells.
    static std::vector<std::string> capture() {
        std::vector<std::string> rows;
        for (int r = 0; r < 25; ++r) rows.push_back(screen_text::cells(r, 0, 80));
        return rows;
    }
    // `n` cells of kept screen `s` at (row, col); "<none>" when no such screen was kept.
    std::string at(size_t s, int row, int col, int n) const {
        if (s >= screens.size()) return "<none>";
        return screens[s][row].substr(col, n);
    }
    // Kept screen `s`'s row without its trailing blanks.
    std::string row_of(size_t s, int row) const {
        if (s >= screens.size()) return "<none>";
        std::string t = screens[s][row];
        while (!t.empty() && (t.back() == ' ' || t.back() == 0)) t.pop_back();
        return t;
    }
    // A PAK of `n` blocks "Page 1" to "Page n": block i prints page i + 1 on paper `paper`;
    // the blocks in `hidden` are hidden.
    static std::string pages_pak(int n, const std::set<int>& hidden = {}, int paper = 0) {
        std::string text = "V 071387\nT Numbered pages\n";
        for (int i = 0; i < n; ++i) {
            text += (hidden.count(i) ? "H Page " : "T Page ") + std::to_string(i + 1) + "\n";
            text += "N 1 1 0 " + std::to_string(paper) + " " + std::to_string(paper) + "\n";
            text += "P " + std::to_string(i + 1) + " 0\n*\n";
        }
        return text;
    }
};
inline MenuTest* MenuTest::self = nullptr;
