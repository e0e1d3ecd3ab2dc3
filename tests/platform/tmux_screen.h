// A private tmux server for tests, and tmux's screen read back in PC terms from
// `capture-pane -p -e`: each cell's glyph, foreground, background and blink.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace testing_tmux {

namespace fs = std::filesystem;

// Inside single quotes the shell takes all but the quote itself literally, so each one closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A private tmux server on socket `name` in `folder`, gone with the object.
struct tmux {
    fs::path folder;
    std::string name;
    tmux(fs::path f, std::string n) : folder(std::move(f)), name(std::move(n)) {}
    ~tmux() { run("kill-server"); }
    // A copy's destructor would stop the server that the original still uses.
    tmux(const tmux&) = delete;
    tmux& operator=(const tmux&) = delete;
    // The arguments go to the shell as they are, so callers quote() what needs it. The null
    // configuration keeps the user's own tmux settings out.
    std::string command(const std::string& args) const {
        return "tmux -S " + quote((folder / name).string()) + " -f /dev/null " + args;
    }
    int run(const std::string& args) const {
        return std::system((command(args) + " >/dev/null 2>&1").c_str());
    }
    // Each call overwrites the same out.txt. A failed command gives an empty string, the same as
    // one that printed nothing.
    std::string output(const std::string& args) const {
        const fs::path out = folder / "out.txt";
        if (std::system((command(args) + " >" + quote(out.string()) + " 2>/dev/null").c_str()))
            return {};
        std::ifstream in(out, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// One cell of `capture-pane -e` output in PC terms: the glyph, foreground 0-15 (-1 the
// default), background 0-7 (-1 the default), blink.
struct shown_cell {
    std::string glyph = " ";
    int fg = -1, bg = -1;
    bool blink = false;
};

// The rendition carries on from row to row until a sequence changes it, so fg, bg, bold and blink
// live outside the loop. Characters past column 80 are counted but dropped, and reading ends after
// row 25.
inline std::vector<std::vector<shown_cell>> parse(const std::string& s) {
    // PC colours swap the red and blue bits of the ANSI order: 1, red, becomes 4 and 4 becomes 1.
    static const int ansi_to_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::vector<std::vector<shown_cell>> rows(25, std::vector<shown_cell>(80));
    int r = 0, c = 0, fg = -1, bg = -1;
    bool blink = false, bold = false;
    for (size_t i = 0; i < s.size() && r < 25;) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch == '\n') {
            ++r, c = 0, ++i;
            continue;
        }
        if (ch == 0x1B && i + 1 < s.size() && s[i + 1] == '[') {
            const size_t end = s.find('m', i + 2);
            if (end == std::string::npos) break;
            std::vector<int> p;
            std::stringstream params(s.substr(i + 2, end - i - 2));
            for (std::string v; std::getline(params, v, ';');) p.push_back(std::atoi(v.c_str()));
            if (p.empty()) p.push_back(0);
            i = end + 1;
            for (size_t k = 0; k < p.size(); ++k) {
                const int v = p[k];
                if (v == 0) fg = bg = -1, blink = bold = false;
                if (v == 1) bold = true;
                if (v == 22) bold = false;
                if (v == 5) blink = true;
                if (v == 25) blink = false;
                if (v >= 30 && v <= 37) fg = ansi_to_pc[v - 30];
                if (v >= 90 && v <= 97) fg = ansi_to_pc[v - 90] + 8;
                if (v >= 40 && v <= 47) bg = ansi_to_pc[v - 40];
                if (v == 39) fg = -1;
                if (v == 49) bg = -1;
                if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                    const int n = p[k + 2];
                    // Index 9 becomes 4 + 8 = 12; 99 is outside the PC's 16 colours and so matches
                    // none.
                    const int pc = n < 8 ? ansi_to_pc[n] : n < 16 ? ansi_to_pc[n - 8] + 8 : 99;
                    (v == 38 ? fg : bg) = pc;
                    // Steps over the 5 and the index, which would otherwise be read as blink and
                    // as a code of its own.
                    k += 2;
                }
            }
            continue;
        }
        const size_t len = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
        // Bold turns a dark foreground into its bright twin: 1;34 gives 1 + 8 = 9. Bright and
        // default colours stay.
        if (c < 80)
            rows[r][c] = {s.substr(i, len), bold && fg >= 0 && fg < 8 ? fg + 8 : fg, bg, blink};
        ++c;
        i += len;
    }
    return rows;
}

} // namespace testing_tmux
