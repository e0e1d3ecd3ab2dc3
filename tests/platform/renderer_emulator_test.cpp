// The terminal shows exactly video memory: random edits of a screen (typing and deleting
// inside rows, blocks of rows scrolled, far single cells, rewritten rows, runs of one
// character, the bottom-right cell, the cursor) go through the renderer into an emulator of
// each kind of terminal, which accepts only what that terminal's capabilities allow, and
// every cell, colour and the cursor are compared after every frame.
#include "platform/cp437.h"
#include "platform/renderer.h"
#include "platform/screen_edits.h"
#include "platform/term_emulator.h"
#include "platform/terminal.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace plat {
namespace {

using testing_screen::model;
using testing_term::emu_cell;
using testing_term::emulator;

constexpr int ansi_to_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What a terminal cell shows in PC terms: glyph, foreground 0-15, background 0-7, blink; in
// monochrome the four attributes of the adapter.
struct pc_look {
    std::string glyph;
    int fg = -1, bg = -1;
    bool blink = false, bold = false, underline = false, reverse = false;
    bool operator==(const pc_look&) const = default;
};

std::ostream& operator<<(std::ostream& os, const pc_look& l) {
    return os << '"' << l.glyph << "\" fg " << l.fg << " bg " << l.bg << " blink " << l.blink
              << " bold " << l.bold << " ul " << l.underline << " rev " << l.reverse;
}

pc_look shown(const emu_cell& c, const term_caps& caps, bool mono) {
    pc_look l;
    l.glyph = c.glyph;
    const bool blank = c.glyph == " ";
    if (mono) {
        l.underline = c.underline;
        l.reverse = c.reverse;
        if (!blank) {
            l.bold = c.bold;
            l.blink = c.blink;
        }
        // Monochrome never sets colours.
        if (c.fg != -1 || c.bg != -1) l.fg = 99;
        return l;
    }
    l.bg = c.bg >= 40 && c.bg <= 47 ? ansi_to_pc[c.bg - 40] : -1;
    if (blank) return l;
    l.blink = c.blink;
    if (c.fg >= 30 && c.fg <= 37)
        l.fg = ansi_to_pc[c.fg - 30] + (c.bold && caps.colors < 16 ? 8 : 0);
    else if (c.fg >= 90 && c.fg <= 97)
        l.fg = ansi_to_pc[c.fg - 90] + 8;
    if (c.bold && caps.colors >= 16) l.fg = 99; // bold is never used for colour there
    return l;
}

pc_look wanted(uint8_t ch, uint8_t at, const term_caps& caps, bool mono) {
    pc_look l;
    if (ch == 0x00 || ch == 0xFF) ch = ' ';
    if (mono && (at & 0x77) == 0) ch = ' ', at = 0x07;
    if (caps.utf8) {
        l.glyph.assign(cp437_utf8[ch].bytes, cp437_utf8[ch].size);
    } else {
        const fallback_glyph f = cp437_fallback[ch];
        const char mapped = f.acs ? caps.acs_map[static_cast<int>(f.acs)] : 0;
        l.glyph =
            mapped && !caps.smacs.empty() ? std::string("acs:") + mapped : std::string(1, f.ascii);
    }
    const bool blank = l.glyph == " ";
    if (mono) {
        l.reverse = (at & 0x77) == 0x70;
        l.underline = !l.reverse && (at & 0x07) == 0x01;
        if (!blank) {
            l.bold = at & 0x08;
            l.blink = at & 0x80;
        }
        return l;
    }
    l.bg = (at >> 4) & 7;
    if (blank) return l;
    l.fg = at & 0x0F;
    l.blink = at & 0x80;
    return l;
}

struct terminal_kind {
    std::string name;
    term_caps caps;
    int rows = 25, cols = 80;
    bool ansi_save_keeps_all = false; // see emulator
};

std::vector<terminal_kind> kinds() {
    std::vector<terminal_kind> k;
    k.push_back({"xterm", xterm_caps()});
    k.push_back({"xterm, larger terminal", xterm_caps(), 30, 100});
    term_caps narrow = xterm_caps();
    narrow.colors = 8;
    k.push_back({"xterm with 8 colours", narrow});
    term_caps latin = xterm_caps();
    latin.utf8 = false;
    k.push_back({"xterm without UTF-8", latin});
    term_caps old = xterm_caps(); // wraps at once, no way to turn margins off
    old.eat_newline = false;
    old.smam.clear();
    old.rmam.clear();
    k.push_back({"immediate wrap", old});
    term_caps plain = xterm_caps(); // no editing at all
    for (std::string* s : {&plain.ich, &plain.dch, &plain.dch1, &plain.il, &plain.il1, &plain.dl,
                           &plain.dl1, &plain.csr, &plain.sc, &plain.rc, &plain.rep, &plain.smir,
                           &plain.indn, &plain.rin, &plain.ri})
        s->clear();
    k.push_back({"no editing", plain});
    term_caps region = plain; // scrolling by a region only
    region.csr = xterm_caps().csr;
    region.ri = xterm_caps().ri;
    k.push_back({"scroll region only", region});
    // A save of the cursor other than DECSC: terminals differ in what it keeps.
    term_caps ansi_save = xterm_caps();
    ansi_save.sc = "\x1b[s";
    ansi_save.rc = "\x1b[u";
    k.push_back({"ANSI.SYS save, the position alone", ansi_save});
    k.push_back({"ANSI.SYS save, all as DECSC", ansi_save, 25, 80, true});
    ansi_save.utf8 = false;
    k.push_back({"ANSI.SYS save without UTF-8, the position alone", ansi_save});
    k.push_back({"ANSI.SYS save without UTF-8, all as DECSC", ansi_save, 25, 80, true});
    // Real descriptions, when this machine has them.
    for (const char* term : {"xterm-256color", "tmux-256color", "screen", "linux", "vt100"}) {
        k.push_back({term, load_term_caps(term, true)});
        if (std::string(term) == "vt100")
            k.push_back({"vt100 without UTF-8", load_term_caps(term, false)});
    }
    return k;
}

TEST(RendererOnATerminal, RandomEditsShowExactlyTheScreen) {
    for (const terminal_kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const bool mono = kind.caps.colors < 8;
        for (unsigned seed = 1; seed <= 3; ++seed) {
            model m(seed);
            renderer r(kind.caps, kind.rows, kind.cols);
            emulator term(kind.caps, kind.rows, kind.cols);
            term.ansi_save_keeps_all = kind.ansi_save_keeps_all;
            if (!kind.caps.utf8) {
                ASSERT_TRUE(term.feed(kind.caps.enacs)) << term.error();
            }
            for (int frame = 0; frame < 300; ++frame) {
                for (int e = m.pick(1, 3); e > 0; --e) m.edit();
                std::string out;
                r.render(m.view(mono), out);
                ASSERT_TRUE(term.feed(out))
                    << "seed " << seed << " frame " << frame << ": " << term.error();
                for (int row = 0; row < kind.rows; ++row)
                    for (int c = 0; c < kind.cols; ++c) {
                        const pc_look have = shown(term.at(row, c), kind.caps, mono);
                        pc_look want;
                        if (row < screen_rows && c < screen_cols)
                            want = wanted(m.ch(row, c), m.at(row, c), kind.caps, mono);
                        else
                            want = shown(emu_cell(), kind.caps, mono); // never written
                        if (have == want) continue;
                        // The one cell an old terminal cannot write.
                        bool corner = row == 24 && c == 79 && kind.rows == 25 && kind.cols == 80;
                        ASSERT_TRUE(corner && kind.name == "no editing")
                            << "seed " << seed << " frame " << frame << " row " << row << " column "
                            << c << "\n shows " << have << "\n wants " << want;
                    }
                const bool visible = m.row < screen_rows && m.first <= m.last;
                if (visible) {
                    ASSERT_EQ(term.cursor_row(), m.row) << "frame " << frame;
                    ASSERT_EQ(term.cursor_col(), m.col) << "frame " << frame;
                    ASSERT_FALSE(term.wrap_pending());
                }
                ASSERT_TRUE(term.full_region());
                ASSERT_FALSE(term.insert_mode());
                ASSERT_TRUE(term.auto_margins());
            }
        }
    }
}

} // namespace
} // namespace plat
