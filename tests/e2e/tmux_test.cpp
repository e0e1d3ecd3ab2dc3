// The product in a real terminal: qshel run in tmux at 80x25 must show what the headless
// snapshot of the same run says (glyphs, colours, cursor), for the file selector and for the
// main print menu, and keys typed while the terminal is too small do not reach the program.
#include "e2e_support.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;
using e2e::demo_setup;
using e2e::sh_quote;

// A private tmux server that goes away with the test; its socket and captures are in
// `folder`.
struct tmux_server {
    fs::path folder;
    explicit tmux_server(fs::path f) : folder(std::move(f)) {}
    // A program still running is asked to end first, so that it can clean up after itself.
    ~tmux_server() {
        end_with_escape();
        e2e::run(tmux("kill-server") + " >/dev/null 2>&1");
    }
    tmux_server(const tmux_server&) = delete;
    tmux_server& operator=(const tmux_server&) = delete;
    fs::path socket() const { return folder / "tmux.sock"; }
    std::string tmux(const std::string& args) const {
        return "tmux -S " + sh_quote(socket().string()) + " -f /dev/null " + args;
    }
    std::string output(const std::string& args) const {
        const std::string path = (folder / "tmux_capture.txt").string();
        e2e::run(tmux(args) + " >" + sh_quote(path) + " 2>/dev/null");
        return e2e::read_file(path);
    }
    bool has_session() const { return e2e::run(tmux("has-session") + " >/dev/null 2>&1") == 0; }
    // Sends Esc and waits (past the program's Esc delay) until the session has ended; answers
    // whether it did within ten seconds.
    bool end_with_escape() const {
        if (!has_session()) return true;
        e2e::run(tmux("send-keys Escape") + " >/dev/null 2>&1");
        for (int tries = 0; tries < 100 && has_session(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return !has_session();
    }
};

// One terminal cell as tmux holds it, in PC terms.
struct cell {
    std::string glyph = " ";
    int fg = 7, bg = 0;
    bool blink = false;
    bool seen = false; // tmux sent it (trailing blanks may be left out)
};

// Parses `capture-pane -p -e` output: UTF-8 text with SGR sequences whose state carries on.
std::vector<std::vector<cell>> parse_capture(const std::string& s) {
    static const int ansi_to_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::vector<std::vector<cell>> rows(25, std::vector<cell>(80));
    int r = 0, c = 0, fg = 7, bg = 0;
    bool blink = false, bold = false;
    for (size_t i = 0; i < s.size() && r < 25;) {
        unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch == '\n') {
            ++r;
            c = 0;
            ++i;
            continue;
        }
        if (ch == 0x1B && i + 1 < s.size() && s[i + 1] == '[') {
            size_t end = s.find_first_of("m", i + 2);
            std::string params = s.substr(i + 2, end - i - 2);
            i = end + 1;
            std::vector<int> p;
            size_t pos = 0;
            while (pos <= params.size()) {
                size_t semi = params.find(';', pos);
                if (semi == std::string::npos) semi = params.size();
                p.push_back(params.empty() ? 0 : std::atoi(params.substr(pos, semi - pos).c_str()));
                pos = semi + 1;
            }
            for (size_t k = 0; k < p.size(); ++k) {
                int v = p[k];
                if (v == 0)
                    fg = 7, bg = 0, blink = false, bold = false;
                else if (v == 1)
                    bold = true;
                else if (v == 22)
                    bold = false;
                else if (v == 5)
                    blink = true;
                else if (v == 25)
                    blink = false;
                else if (v >= 30 && v <= 37)
                    fg = ansi_to_pc[v - 30];
                else if (v >= 90 && v <= 97)
                    fg = ansi_to_pc[v - 90] + 8;
                else if (v >= 40 && v <= 47)
                    bg = ansi_to_pc[v - 40];
                else if (v == 39)
                    fg = 7;
                else if (v == 49)
                    bg = 0;
                else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                    int n = p[k + 2];
                    int pc = n < 8 ? ansi_to_pc[n] : (n < 16 ? ansi_to_pc[n - 8] + 8 : 7);
                    (v == 38 ? fg : bg) = v == 38 ? pc : (pc & 7);
                    k += 2;
                }
            }
            continue;
        }
        size_t len = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
        if (c < 80) {
            cell& x = rows[r][c];
            x.glyph = s.substr(i, len);
            x.fg = (bold && fg < 8) ? fg + 8 : fg;
            x.bg = bg;
            x.blink = blink;
            x.seen = true;
        }
        ++c;
        i += len;
    }
    return rows;
}

// The glyphs of snapshot text row by row, as UTF-8 strings per cell.
std::vector<std::vector<std::string>> snapshot_glyphs(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        for (size_t i = 0; i < line.size();) {
            unsigned char ch = static_cast<unsigned char>(line[i]);
            size_t len = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
            cells.push_back(line.substr(i, len));
            i += len;
        }
        rows.push_back(cells);
    }
    return rows;
}

// Runs qshel (with `command_line`, when given) in tmux at 80x25 and checks that the terminal
// comes to show snapshot `name` of a headless run of the same command line: glyphs, colours
// and cursor. The program is left running at that screen.
void expect_terminal_shows(const demo_setup& demo, const tmux_server& t, const std::string& name,
                           const std::string& command_line) {
    auto glyphs = snapshot_glyphs(demo.screen(name));
    std::istringstream attr_in(e2e::read_file(demo.snaps / (name + ".attr")));
    std::vector<std::string> attrs;
    for (std::string l; std::getline(attr_in, l);) attrs.push_back(l);
    ASSERT_EQ(25u, glyphs.size());
    ASSERT_EQ(25u, attrs.size());

    std::string prog = "env TERM=tmux-256color LANG=C.UTF-8 " + sh_quote(e2e::bin("qshel")) +
                       " --config " + sh_quote(demo.config().string());
    if (!command_line.empty()) prog += " " + sh_quote(command_line);
    ASSERT_EQ(0, e2e::run(t.tmux("new-session -d -x 80 -y 25 " + sh_quote(prog))));
    e2e::run(t.tmux("set-option -g escape-time 10") + " >/dev/null 2>&1");

    // Poll until the terminal shows the snapshot's glyphs; give up after ten seconds.
    std::vector<std::vector<cell>> screen;
    int differing_row = 0;
    for (int tries = 0; tries < 100 && differing_row >= 0; ++tries) {
        if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen = parse_capture(t.output("capture-pane -p -e -N"));
        differing_row = -1;
        for (int r = 0; r < 25 && differing_row < 0; ++r)
            for (int c = 0; c < 80; ++c)
                if (screen[r][c].glyph != glyphs[r][c]) {
                    differing_row = r;
                    break;
                }
    }
    if (differing_row >= 0) {
        std::string shown, wanted;
        for (int c = 0; c < 80; ++c) {
            shown += screen[differing_row][c].glyph;
            wanted += glyphs[differing_row][c];
        }
        FAIL() << "after ten seconds the terminal still differs on row " << differing_row
               << "\n shows: " << shown << "\n wanted: " << wanted;
    }
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            const cell& x = screen[r][c];
            ASSERT_EQ(glyphs[r][c], x.glyph);
            if (!x.seen) continue;
            int a = std::stoi(attrs[r].substr(c * 2, 2), nullptr, 16);
            bool blank = glyphs[r][c] == " ";
            if (!blank) {
                ASSERT_EQ(a & 0x0F, x.fg);
            }
            ASSERT_EQ((a >> 4) & 7, x.bg);
            ASSERT_EQ((a & 0x80) != 0, x.blink);
        }
    }
    std::istringstream cur(e2e::read_file(demo.snaps / (name + ".cur")));
    int row = 0, col = 0, first = 0, last = 0;
    cur >> row >> col >> first >> last;
    std::string visible = t.output("display-message -p '#{cursor_flag}'");
    bool hidden = first > last || (first & 0x20);
    EXPECT_EQ(hidden ? "0\n" : "1\n", visible);
    if (!hidden) {
        EXPECT_EQ(std::to_string(col) + " " + std::to_string(row) + "\n",
                  t.output("display-message -p '#{cursor_x} #{cursor_y}'"));
    }
}

bool tmux_missing() {
    return e2e::run("command -v tmux >/dev/null 2>&1") != 0;
}

TEST(Terminal, TmuxShowsWhatTheSnapshotSays) {
    if (tmux_missing()) GTEST_SKIP() << "tmux not installed";
    demo_setup demo("tmux");
    ASSERT_EQ(0, demo.run_keys("@snap selector Esc"));
    tmux_server t(demo.base);
    if (t.socket().string().size() > 100) // sockaddr_un holds 108 bytes
        GTEST_SKIP() << "the tmux socket path is too long: " << t.socket();
    expect_terminal_shows(demo, t, "selector", "");
    EXPECT_TRUE(t.end_with_escape()) << "qshel did not end on Esc";
}

// The print program's main menu, with its frame, dividers and highlighted lines.
TEST(Terminal, TheMainPrintMenuInTmuxIsItsSnapshot) {
    if (tmux_missing()) GTEST_SKIP() << "tmux not installed";
    demo_setup demo("tmux_print");
    const std::string command = "C:\\KVT\\PKVT.EXE SAMPLE.KVT";
    ASSERT_EQ(0, demo.run_keys("@snap print_menu Esc @snap stop Enter", command));
    ASSERT_NE(std::string::npos, demo.row("print_menu", 0).find("*** MAIN PRINT-MENU"));
    tmux_server t(demo.base);
    if (t.socket().string().size() > 100) GTEST_SKIP() << "the tmux socket path is too long";
    expect_terminal_shows(demo, t, "print_menu", command);
    // Esc, then Enter to the stop question: the print program ends, and qshel with it.
    e2e::run(t.tmux("send-keys Escape") + " >/dev/null 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    e2e::run(t.tmux("send-keys Enter") + " >/dev/null 2>&1");
    for (int tries = 0; tries < 100 && t.has_session(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(t.has_session()) << "the print program did not end";
}

// The pane's text, polled until it holds `what` (or about ten seconds have passed).
std::string wait_for(const tmux_server& t, const std::string& what) {
    std::string text;
    for (int tries = 0; tries < 100; ++tries) {
        text = t.output("capture-pane -p");
        if (text.find(what) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return text;
}

// While the terminal shows the enlarge message, N (a new report in the file selector) is
// not taken; once the terminal is large enough again the selector is all there, as it was,
// and takes keys again.
TEST(Terminal, KeysWhileTheTerminalIsTooSmallDoNotReachTheProgram) {
    if (tmux_missing()) GTEST_SKIP() << "tmux not installed";
    demo_setup demo("tmux_small");
    tmux_server t(demo.base);
    std::string prog = "env TERM=tmux-256color LANG=C.UTF-8 " + sh_quote(e2e::bin("qshel")) +
                       " --config " + sh_quote(demo.config().string());
    ASSERT_EQ(0, e2e::run(t.tmux("new-session -d -x 80 -y 25 " + sh_quote(prog))));
    e2e::run(t.tmux("set-option -g escape-time 10") + " >/dev/null 2>&1");
    ASSERT_NE(std::string::npos, wait_for(t, "1 report").find("SAMPLE.KVT"));

    ASSERT_EQ(0, e2e::run(t.tmux("resize-window -x 70 -y 20") + " >/dev/null 2>&1"));
    ASSERT_NE(std::string::npos, wait_for(t, "Please enlarge").find("Please enlarge"));
    e2e::run(t.tmux("send-keys n") + " >/dev/null 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the key arrive
    ASSERT_EQ(0, e2e::run(t.tmux("resize-window -x 80 -y 25") + " >/dev/null 2>&1"));
    std::string back = wait_for(t, "1 report");
    EXPECT_NE(std::string::npos, back.find("SAMPLE.KVT")) << back;
    EXPECT_EQ(std::string::npos, back.find("New report name")) << back;
    EXPECT_EQ(std::string::npos, back.find("Please enlarge")) << back;

    e2e::run(t.tmux("send-keys n") + " >/dev/null 2>&1");
    EXPECT_NE(std::string::npos, wait_for(t, "New report name").find("New report name"));
    e2e::run(t.tmux("send-keys Escape") + " >/dev/null 2>&1");
    e2e::run(t.tmux("send-keys Escape") + " >/dev/null 2>&1");
}

} // namespace
