// The renderer's bytes: only changed cells, cheapest moves, colour codes on change, the
// bottom-right cell, cursor shapes, monochrome, the line-drawing fallback, small terminals.
#include "platform/renderer.h"

#include <gtest/gtest.h>
#include <string>

namespace plat {
namespace {

struct screen {
    uint8_t cells[video_bytes];
    int row = 0, col = 0, first = 15, last = 0; // cursor hidden unless a test shows it
    bool mono = false;
    screen() {
        for (int i = 0; i < video_bytes; i += 2) {
            cells[i] = ' ';
            cells[i + 1] = 0x07;
        }
    }
    void put(int r, int c, uint8_t ch, uint8_t attr = 0x07) {
        cells[(r * screen_cols + c) * 2] = ch;
        cells[(r * screen_cols + c) * 2 + 1] = attr;
    }
    void cursor(int r, int c, int f = 6, int l = 7) {
        row = r;
        col = c;
        first = f;
        last = l;
    }
    screen_view view() const { return {cells, row, col, first, last, mono}; }
};

class Renderer : public testing::Test {
  protected:
    // Renders once (the full repaint) so that tests see only the next frame's bytes.
    void start(term_caps caps = xterm_caps(), int rows = 25, int cols = 80) {
        r = renderer(std::move(caps), rows, cols);
        frame();
    }
    std::string frame() {
        std::string out;
        r.render(s.view(), out);
        return out;
    }
    screen s;
    renderer r;
};

// Default rendition, then clear: what every full repaint starts with.
const std::string reset = "\x1b(B\x1b[m\x1b[H\x1b[2J";

TEST_F(Renderer, FirstFrameRepaintsAllThenNothingIsSent) {
    s.put(0, 0, 0xC9, 0x1F);
    s.put(12, 40, 'Q');
    r = renderer(xterm_caps());
    std::string out = frame();
    EXPECT_EQ(out.rfind(reset, 0), 0u) << "clears first";
    EXPECT_NE(out.find("╔"), std::string::npos);
    EXPECT_NE(out.find("Q"), std::string::npos);
    EXPECT_EQ(frame(), "");
}

TEST_F(Renderer, CellAtTheCursorCostsTheGlyphAlone) {
    s.cursor(5, 10);
    start();
    const struct {
        uint8_t ch;
        const char* bytes;
    } cases[] = {{'X', "X"}, {0xC4, "─"}, {0x01, "☺"}, {0x00, " "}};
    for (const auto& c : cases) {
        s.put(5, s.col, c.ch);
        s.cursor(5, s.col + 1);
        EXPECT_EQ(frame(), c.bytes);
    }
}

TEST_F(Renderer, ColourChangeIsOneSgrWithOnlyWhatChanged) {
    start();
    const struct {
        uint8_t attr;
        const char* sgr; // from 07h, white on black
    } cases[] = {
        {0x1F, "\x1b[97;44m"}, {0x0C, "\x1b[91m"}, {0x70, "\x1b[30;47m"},
        {0x01, "\x1b[34m"},    {0x03, "\x1b[36m"}, {0x06, "\x1b[33m"},
        {0x4E, "\x1b[93;41m"}, {0x87, "\x1b[5m"},  {0x2A, "\x1b[92;42m"},
    };
    for (const auto& c : cases) {
        s = screen();
        start();
        s.put(3, 3, 'A', c.attr);
        s.put(3, 4, 'B', c.attr);
        EXPECT_EQ(frame(), std::string("\x1b[4;4H") + c.sgr + "AB") << std::hex << int(c.attr);
    }
}

TEST_F(Renderer, EightColourTerminalsShowBrightForegroundsBold) {
    term_caps caps = xterm_caps();
    caps.colors = 8;
    start(caps);
    s.put(0, 0, 'A', 0x0C);
    EXPECT_EQ(frame(), "\x1b[1d\x1b[1;31mA");
    s.put(0, 1, 'B', 0x04);
    EXPECT_EQ(frame(), "\x1b[22mB");

    // Dark grey is bold black; from 07h (37;40) only what differs is sent.
    const struct {
        uint8_t attr;
        const char* sgr;
    } cases[] = {
        {0x08, "\x1b[1;30m"}, {0x0F, "\x1b[1m"}, {0x78, "\x1b[1;30;47m"}, {0x00, "\x1b[30m"}};
    for (const auto& c : cases) {
        s = screen();
        start(caps);
        s.put(0, 0, 'C', c.attr);
        EXPECT_EQ(frame(), std::string("\x1b[1d") + c.sgr + "C") << std::hex << int(c.attr);
    }
}

TEST_F(Renderer, MovesAreTheShortestThatReachTheCell) {
    const struct {
        int from_row, from_col, row, col;
        const char* move;
    } cases[] = {
        {5, 10, 5, 11, " "},            // one unchanged blank: written again
        {5, 10, 5, 40, "\x1b[41G"},     // column only
        {5, 40, 5, 2, "\x1b[3G"},       // column only, leftwards
        {5, 10, 5, 9, "\b"},            // one left
        {5, 10, 9, 10, "\x1b[4B"},      // row only
        {5, 10, 6, 10, "\n"},           // one down
        {5, 10, 4, 10, "\x1b[A"},       // one up
        {5, 10, 6, 0, "\r\n"},          // start of the next row
        {5, 10, 12, 30, "\x1b[13;31H"}, // anywhere else
    };
    for (const auto& c : cases) {
        s = screen();
        s.cursor(c.from_row, c.from_col);
        start();
        s.put(c.row, c.col, 'X');
        s.cursor(c.row, c.col + 1);
        EXPECT_EQ(frame(), std::string(c.move) + "X") << c.row << "," << c.col;
    }
}

TEST_F(Renderer, OutputContinuesAcrossTheRowEnd) {
    s.cursor(10, 10);
    start();
    s.put(3, 79, 'A');
    s.put(4, 0, 'B');
    s.cursor(4, 1);
    EXPECT_EQ(frame(), "\x1b[4;80HAB");
    // After the last column the cursor stays there while the wrap waits (xenl): a column
    // address keeps to the row. Where the terminal wraps at once, only an absolute move.
    s.put(7, 79, 'C');
    s.cursor(7, 78);
    EXPECT_EQ(frame(), "\x1b[8;80HC\x1b[79G");
    term_caps at_once = xterm_caps();
    at_once.eat_newline = false;
    start(at_once);
    s.put(7, 79, 'D');
    s.cursor(7, 78);
    EXPECT_EQ(frame(), " D\x1b[8;79H") << "the cell before written again";
    // Cells just after the wrap are reached by writing the unchanged ones before them.
    s = screen();
    s.put(9, 0, 'I');
    s.put(9, 1, 'J');
    s.cursor(9, 3);
    start();
    s.put(8, 79, 'M');
    s.put(9, 2, 'N');
    EXPECT_EQ(frame(), "\x1b[9;80HMIJN");
}

TEST_F(Renderer, BottomRightCellNeverScrolls) {
    term_caps margins = xterm_caps(); // the wrap is immediate, but margins can be turned off
    margins.eat_newline = false;
    term_caps insert = margins; // neither: written to the left, then pushed into the corner
    insert.smam.clear();
    insert.rmam.clear();
    term_caps insert_mode = insert; // the same with insert mode instead of ich
    insert_mode.ich.clear();
    term_caps old = insert_mode; // none of these: the cell is left alone
    old.smir.clear();
    const struct {
        term_caps caps;
        int rows;
        const char* bytes;
    } cases[] = {
        {xterm_caps(), 25, "\x1b[80GZ"}, // the wrap waits for the next character (xenl)
        {margins, 25, "\x1b[80G\x1b[?7lZ\x1b[?7h"},
        {insert, 25, "\x1b[79GZ\b\x1b[1@ "},
        {insert_mode, 25, "\x1b[79GZ\b\x1b[4h \x1b[4l"},
        {old, 25, ""},
        {margins, 30, "\x1b[80GZ"}, // not the terminal's corner
    };
    for (const auto& c : cases) {
        s = screen();
        start(c.caps, c.rows);
        s.put(24, 79, 'Z');
        EXPECT_EQ(frame(), c.bytes) << c.rows;
        EXPECT_EQ(frame(), "");
    }
}

TEST_F(Renderer, CursorShapesHideAndShow) {
    start();
    const struct {
        int first, last, row;
        const char* bytes;
    } steps[] = {
        {6, 7, 24, "\x1b[?12l\x1b[?25h\x1b[3 q"}, // underline
        {0, 7, 24, "\x1b[1 q"},                   // block
        {15, 0, 24, "\x1b[?25l"},                 // hidden: first > last
        {0x20, 7, 24, ""},                        // hidden: bit 5
        {6, 7, 24, "\x1b[?12l\x1b[?25h\x1b[3 q"},
        {6, 7, 25, "\x1b[?25l"}, // off the screen
    };
    for (const auto& st : steps) {
        s.row = st.row;
        s.col = 0;
        s.first = st.first;
        s.last = st.last;
        EXPECT_EQ(frame(), st.bytes) << st.first << "," << st.last;
    }
}

TEST_F(Renderer, CursorShapeWithoutDecscusrUsesVeryVisible) {
    term_caps linux_console = xterm_caps();
    linux_console.ss.clear();
    linux_console.cnorm = "\x1b[?25h\x1b[?0c";
    linux_console.cvvis = "\x1b[?25h\x1b[?8c";
    start(linux_console);
    s.cursor(24, 0, 0, 7);
    EXPECT_EQ(frame(), "\x1b[?25h\x1b[?8c");
    s.cursor(24, 0, 6, 7);
    EXPECT_EQ(frame(), "\x1b[?25h\x1b[?0c");
}

TEST_F(Renderer, MonochromeAttributes) {
    s.mono = true;
    start();
    const struct {
        uint8_t attr;
        const char* bytes; // after the repaint the terminal is in its default rendition
    } cases[] = {
        {0x07, "X"},          {0x02, "X"},        {0x0F, "\x1b[1mX"},   {0x01, "\x1b[4mX"},
        {0x09, "\x1b[1;4mX"}, {0x70, "\x1b[7mX"}, {0xF0, "\x1b[5;7mX"}, {0x87, "\x1b[5mX"},
        {0x1E, "\x1b[1mX"},   {0x00, ""},         {0x08, ""},           {0x80, ""},
        {0x88, ""},
    };
    for (const auto& c : cases) {
        s = screen();
        s.mono = true;
        start();
        s.put(0, 0, 'X', c.attr);
        EXPECT_EQ(frame(), c.bytes) << std::hex << int(c.attr);
    }
}

TEST_F(Renderer, BlankRowTailsAreErased) {
    start();
    for (int c = 0; c < 80; ++c) s.put(8, c, 'x', 0x1E);
    frame();
    for (int c = 10; c < 80; ++c) s.put(8, c, ' ', 0x1E);
    EXPECT_EQ(frame(), "\x1b[11G\x1b[K");
    // Without back-colour erase only a blank in the default colours could be erased.
    term_caps no_bce = xterm_caps();
    no_bce.back_colour_erase = false;
    s = screen();
    start(no_bce);
    for (int c = 0; c < 80; ++c) s.put(8, c, 'x', 0x1E);
    frame();
    for (int c = 10; c < 80; ++c) s.put(8, c, ' ', 0x1E);
    EXPECT_EQ(frame(), "\x1b[11G \x1b[69b") << "a blank repeated";
}

TEST_F(Renderer, LineDrawingFallbackWithoutUtf8) {
    term_caps caps = xterm_caps();
    caps.utf8 = false;
    start(caps);
    s.put(0, 0, 0xDA);
    s.put(0, 1, 0xC4);
    s.put(0, 2, 'A');
    s.put(0, 3, 0x82); // é
    s.put(0, 4, 0x01); // a picture, never a control code
    EXPECT_EQ(frame(), "\x1b[1d\x1b(0lq\x1b(BAeo");
    caps.acs_map[static_cast<int>('l')] = 0; // a terminal without that letter
    s = screen();
    start(caps);
    s.put(0, 0, 0xDA);
    s.put(0, 1, 0xC4);
    EXPECT_EQ(frame(), "\x1b[1d+\x1b(0q\x1b(B");
}

TEST_F(Renderer, TooSmallTerminalShowsAMessageUntilResized) {
    s.put(0, 0, 'A');
    r = renderer(xterm_caps(), 24, 80);
    EXPECT_EQ(frame(), reset + enlarge_message + "\x1b[?25l");
    s.put(0, 1, 'B');
    EXPECT_EQ(frame(), "");
    r.resize(25, 20);
    EXPECT_EQ(frame(), reset + "Please enlarge the ");
    r.resize(25, 80);
    std::string out = frame();
    EXPECT_EQ(out.rfind(reset, 0), 0u);
    EXPECT_NE(out.find("AB"), std::string::npos);
}

TEST_F(Renderer, InvalidateRepaintsEverything) {
    s.put(20, 5, 'K');
    s.cursor(1, 1, 0, 7);
    start();
    r.invalidate();
    std::string out = frame();
    EXPECT_EQ(out.rfind(reset, 0), 0u);
    EXPECT_NE(out.find("K"), std::string::npos);
    EXPECT_NE(out.find("\x1b[1 q"), std::string::npos) << "cursor shape sent again";
    // Switching between colour and monochrome repaints too.
    s.mono = true;
    EXPECT_EQ(frame().rfind(reset, 0), 0u);
}

// A row of the addendum window: text, underscores, the marker in the last column.
void addendum_row(screen& s, int r, const std::string& text) {
    for (int c = 0; c < 79; ++c)
        s.put(r, c, c < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[c]) : '_',
              c < static_cast<int>(text.size()) ? 0x1F : 0x1B);
    s.put(r, 79, 0xB3, 0x13);
}

TEST_F(Renderer, ShiftedRowTailsAreInsertedOrDeleted) {
    const std::string text = "The framing is complete except for the rear porch, which waits";
    addendum_row(s, 15, text);
    s.cursor(15, 10, 0, 7);
    start();
    frame();
    // A character typed at column 10: the underscore run loses one cell and the marker stays
    // (deleted at column 62, the text's end, then inserted at 10).
    std::string typed = text;
    typed.insert(10, "X");
    addendum_row(s, 15, typed);
    s.cursor(15, 11, 0, 7);
    EXPECT_EQ(frame(), "\x1b[63G\x1b[P\x1b[11G\x1b[1@\x1b[97;44mX");
    // Deleted again: the tail comes back left and the gap before the marker is filled; the
    // cursor is saved where it ends and restored.
    addendum_row(s, 15, text);
    s.cursor(15, 10, 0, 7);
    EXPECT_EQ(frame(), "\b\x1b"
                       "7\x1b[P\x1b[63G\x1b[1@\x1b[96m_\x1b"
                       "8");
    // Without the operations the cells are written again.
    term_caps plain = xterm_caps();
    plain.ich.clear();
    plain.dch.clear();
    plain.dch1.clear();
    start(plain);
    addendum_row(s, 15, typed);
    s.cursor(15, 11, 0, 7);
    EXPECT_EQ(frame(), "\x1b[97;44mX\x1b"
                       "7" +
                           text.substr(10) +
                           "\x1b"
                           "8");
}

// The rows of a window of text, each different.
std::string line_text(int n) {
    static const char* words[] = {"roof", "wall", "porch", "garage", "window", "kitchen"};
    std::string t;
    for (int i = 0; i < 8; ++i) t += std::string(words[(n * 7 + i * 3) % 6]) + " ";
    return t;
}

TEST_F(Renderer, MovedBlocksOfRowsAreScrolled) {
    for (int row = 14; row < 24; ++row) addendum_row(s, row, line_text(row));
    s.cursor(16, 0, 0, 7);
    start();
    // A new empty line at row 16: rows 16 to 22 move down one, row 23 leaves: the row that
    // leaves is deleted and one inserted at 16, which then gets underscores and its marker.
    for (int row = 23; row > 16; --row) addendum_row(s, row, line_text(row - 1));
    addendum_row(s, 16, "");
    std::string out = frame();
    EXPECT_EQ(out, "\x1b[7B\x1b[M\x1b[7A\x1b[L\x1b[96;44m_\x1b[78b\x1b[36m\xe2\x94\x82\r");
    // The window scrolled up by one at its bottom row: the same with a scroll region where
    // the terminal has no insert and delete lines.
    term_caps vt = xterm_caps();
    for (std::string* c : {&vt.il, &vt.il1, &vt.dl, &vt.dl1}) c->clear();
    s = screen();
    for (int row = 14; row < 24; ++row) addendum_row(s, row, line_text(row));
    s.cursor(23, 0, 0, 7);
    start(vt);
    for (int row = 14; row < 23; ++row) addendum_row(s, row, line_text(row + 1));
    addendum_row(s, 23, "");
    EXPECT_EQ(frame(), "\x1b[15;24r\x1b[24;1H\n\x1b[1;25r\x1b[24;1H\x1b[96;44m_\x1b[78b"
                       "\x1b[36m\xe2\x94\x82\r");
}

TEST_F(Renderer, FarChangesSaveAndRestoreTheCursor) {
    // A character typed at the cursor; the column counter far above changes with it.
    auto type = [&](char ch, bool count = true) {
        s.put(15, s.col, static_cast<uint8_t>(ch), 0x1F);
        if (count) s.put(12, 14, static_cast<uint8_t>('0' + (ch - 'a') % 10), 0x17);
        s.cursor(15, s.col + 1, 0, 7);
        const std::string out = frame();
        EXPECT_EQ(frame(), "") << "a second flush before the key is read";
        return out;
    };
    auto begin = [&](const term_caps& caps) {
        s = screen();
        s.put(12, 13, '4', 0x17);
        s.put(12, 14, '1', 0x17);
        addendum_row(s, 15, "abc");
        s.cursor(15, 3, 0, 7);
        start(caps);
        type('x', false);
    };
    // The first time: the cursor is saved where it ends and restored with its colours.
    begin(xterm_caps());
    EXPECT_EQ(type('d'), "d\x1b"
                         "7\x1b[13;15H\x1b[37m3\x1b"
                         "8");
    // The counter changes again: the cursor is saved on it, with its colours, and from then
    // on a restore reaches it, and brings its colours back.
    EXPECT_EQ(type('e'), "e\x1b[13;15H\x1b[37m\x1b"
                         "74\x1b[16;7H");
    EXPECT_EQ(type('f'), "\x1b"
                         "85\x1b[16;7H\x1b[97mf");
    EXPECT_EQ(type('g'), "g\x1b"
                         "86\x1b[16;9H");
    // A save other than DECSC (ANSI.SYS's CSI s): whether the restore brings the colours
    // back differs between terminals, so after one that may change them they are sent whole.
    term_caps ansi = xterm_caps();
    ansi.sc = "\x1b[s";
    ansi.rc = "\x1b[u";
    begin(ansi);
    EXPECT_EQ(type('d'), "d\x1b[s\x1b[13;15H\x1b[37m3\x1b[u");
    EXPECT_EQ(type('e'), "\x1b[0;97;44me\x1b[13;15H\x1b[37m\x1b[s4\x1b[16;7H");
    // Saved with the colours in use: they stay known.
    EXPECT_EQ(type('f'), "\x1b[u5\x1b[16;7H\x1b[97mf");
    // Without save and restore: there and back again.
    term_caps caps = xterm_caps();
    caps.sc.clear();
    caps.rc.clear();
    begin(caps);
    EXPECT_EQ(type('d'), "d\x1b[13;15H\x1b[37m3\x1b[16;6H");
}

} // namespace
} // namespace plat
