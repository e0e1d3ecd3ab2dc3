// Random edits in the addendum editor, typed into the data-entry program running in tmux at
// 80x25, leave tmux showing exactly what the headless run of the same keys puts in its
// snapshot: every glyph and colour, and the cursor.
#include "e2e_support.h"
#include "platform/tmux_screen.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using e2e::demo_setup;

// One key as the key script writes it and as tmux send-keys names it.
struct key {
    std::string script, tmux;
};

// Words, line ends and deletions, moves within and between lines, pages, the ends of the
// section and paragraph marks: keys that edit and move and open no question or window.
std::vector<key> random_edits(unsigned seed, int count) {
    static const key moves[] = {
        {"Enter", "Enter"}, {"BS", "BSpace"},     {"Del", "DC"},         {"C-y", "C-y"},
        {"C-t", "C-t"},     {"Up", "Up"},         {"Down", "Down"},      {"Left", "Left"},
        {"Right", "Right"}, {"Home", "Home"},     {"End", "End"},        {"PgUp", "PPage"},
        {"PgDn", "NPage"},  {"C-Home", "C-Home"}, {"C-End", "C-End"},    {"A-m", "M-m"},
        {"C-b", "C-b"},     {"C-Left", "C-Left"}, {"C-Right", "C-Right"}};
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<key> keys;
    for (int i = 0; i < count; ++i) {
        if (pick(0, 2) > 0) {
            std::string word;
            for (int n = pick(1, 9); n > 0; --n) word += static_cast<char>(pick('a', 'z'));
            word += ' ';
            keys.push_back({"\"" + word + "\"", word});
        } else {
            keys.push_back(moves[pick(0, static_cast<int>(std::size(moves)) - 1)]);
        }
    }
    return keys;
}

// What a snapshot shows: its glyph rows, attribute rows and cursor.
struct snapshot {
    std::vector<std::string> rows, attrs;
    int cursor_row = 0, cursor_col = 0;
    snapshot(const demo_setup& demo, const std::string& name) {
        std::istringstream text(demo.screen(name)),
            attr(e2e::read_file(demo.snaps / (name + ".attr")));
        for (std::string line; std::getline(text, line);) rows.push_back(line);
        for (std::string line; std::getline(attr, line);) attrs.push_back(line);
        std::istringstream cur(e2e::read_file(demo.snaps / (name + ".cur")));
        cur >> cursor_row >> cursor_col;
    }
};

// The first difference between tmux's screen and the snapshot (glyphs, background, the
// foreground of every glyph that is not blank, the cursor); empty when there is none.
std::string difference(const snapshot& want, const testing_tmux::tmux& t) {
    const auto screen = testing_tmux::parse(t.output("capture-pane -p -e -N"));
    if (want.rows.size() != 25 || want.attrs.size() != 25) return "a short snapshot";
    for (int r = 0; r < 25; ++r) {
        std::string row;
        for (const auto& c : screen[r]) row += c.glyph;
        if (row != want.rows[r])
            return "row " + std::to_string(r) + "\n shows: " + row + "\n wants: " + want.rows[r];
        for (int c = 0; c < 80; ++c) {
            const int a =
                std::stoi(want.attrs[r].substr(static_cast<size_t>(c) * 2, 2), nullptr, 16);
            const auto& x = screen[r][c];
            if (x.bg != ((a >> 4) & 7) || (x.glyph != " " && x.fg != (a & 0x0F)))
                return "colours of row " + std::to_string(r) + " column " + std::to_string(c);
        }
    }
    const std::string cursor = t.output("display-message -p '#{cursor_x} #{cursor_y}'");
    const std::string wanted =
        std::to_string(want.cursor_col) + " " + std::to_string(want.cursor_row) + "\n";
    return cursor == wanted ? "" : "cursor at " + cursor + " wants " + wanted;
}

TEST(Terminal, RandomAddendumEditsInTmuxShowWhatTheSnapshotSays) {
    if (e2e::run("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux not installed";
    // Into the addendum of B-1-1 from a new report's first screen, then the edits; the
    // screen is compared every 20 keys.
    const std::vector<key> start = {{"F1", "F1"}, {"\"b\"", "b"}, {"A-a", "M-a"}};
    const std::vector<key> edits = random_edits(7, 300);
    constexpr size_t every = 20;

    demo_setup headless("tmux_edits_headless");
    std::string script;
    for (const key& k : start) script += k.script + " ";
    for (size_t i = 0; i < edits.size(); ++i) {
        script += edits[i].script + " ";
        if ((i + 1) % every == 0) script += "@snap at" + std::to_string(i + 1) + " ";
    }
    script += "F3 @snap leaving"; // the program is ended in tmux the way this shows
    ASSERT_EQ(99, headless.run_keys(script, "C:\\KVT\\KVT.EXE NEW.KVT")) << headless.output();

    demo_setup shown("tmux_edits");
    testing_tmux::tmux t(shown.base, "tmux.sock");
    if ((shown.base / "tmux.sock").string().size() > 100)
        GTEST_SKIP() << "the tmux socket path is too long";
    const std::string prog =
        "env TERM=tmux-256color LANG=C.UTF-8 " + e2e::sh_quote(e2e::bin("qshel")) + " --config " +
        e2e::sh_quote(shown.config().string()) + " " + e2e::sh_quote("C:\\KVT\\KVT.EXE NEW.KVT");
    ASSERT_EQ(0, t.run("new-session -d -x 80 -y 25 " + e2e::sh_quote(prog)));
    t.run("set-option -g escape-time 10");
    for (int tries = 0;
         tries < 100 && t.output("capture-pane -p").find("A-1-1") == std::string::npos; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto send = [&](const key& k) {
        const bool text = k.script[0] == '"';
        t.run(std::string("send-keys ") + (text ? "-l " : "") + e2e::sh_quote(k.tmux));
    };
    for (const key& k : start) {
        send(k);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (size_t i = 0; i < edits.size(); ++i) {
        send(edits[i]);
        if ((i + 1) % every != 0) continue;
        // tmux takes a moment: polled until it agrees (or ten seconds).
        const snapshot want(headless, "at" + std::to_string(i + 1));
        std::string diff;
        for (int tries = 0; tries < 100; ++tries) {
            diff = difference(want, t);
            if (diff.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_EQ("", diff) << "after " << i + 1 << " edits";
    }
    // Leave the editor (answering its question, when it asks one), save from the main menu
    // and leave the file selector: qshel ends and leaves nothing behind.
    const bool asks =
        headless.screen("leaving").find("Import Addendum Field?") != std::string::npos;
    std::vector<key> leave = {{"F3", "F3"}};
    if (asks) leave.push_back({"\"N\"", "N"});
    for (const key& k : {key{"F1", "F1"}, key{"F3", "F3"}, key{"Esc", "Escape"}})
        leave.push_back(k);
    for (const key& k : leave) {
        send(k);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    bool ended = false;
    for (int tries = 0; tries < 100 && !ended; ++tries) {
        ended = t.run("has-session") != 0;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(ended) << "qshel did not end";
}

} // namespace
