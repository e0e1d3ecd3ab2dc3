// A terminal emulator for tests: it interprets exactly the sequences a renderer may send to
// a terminal with the given capabilities (cursor moves, SGR, insert and delete characters and
// lines, scroll regions, index and reverse index, erase, repeat, save and restore of the
// cursor (DECSC/DECRC with the rendition and character set, ANSI.SYS's CSI s/u with the
// position alone or, as in xterm, with all), insert mode, auto margins, the line-drawing set) on a
// screen of any size, as xterm does, and records a failure for any byte it does not expect.
#pragma once
#include "platform/term_caps.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_term {

// One screen cell, and also the form of the pen. The colours hold the SGR codes as received, so a
// blue background is 44, not 4.
struct emu_cell {
    std::string glyph = " "; // UTF-8; a line-drawing letter as "acs:" and the letter
    int fg = -1, bg = -1;    // SGR colour codes (30-37, 90-97, 40-47); -1 the default
    bool bold = false, underline = false, blink = false, reverse = false;
};

// feed() splits the bytes into escape sequences, control characters and printable characters and
// hands them to escape(), csi(), control() and print(). These check what they get against caps_
// and change the cells, the cursor and the modes, which the accessors read back. The cursor stays
// inside the screen, each row keeps its cols_ cells, and top_ and bottom_ bound the rows that
// scroll, both zero-based and inclusive.
class emulator {
  public:
    emulator(const plat::term_caps& caps, int rows, int cols);
    // CSI s and CSI u save and restore the rendition and character set too, as DECSC and
    // DECRC do (xterm), not the position alone (ANSI.SYS).
    bool ansi_save_keeps_all = false;

    // Interprets the bytes; answers false (and keeps the reason in error()) at the first
    // byte or sequence the terminal's capabilities do not account for.
    bool feed(const std::string& bytes);
    const std::string& error() const { return error_; }

    const emu_cell& at(int r, int c) const { return cells_[r][c]; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    bool cursor_visible() const { return visible_; }
    bool wrap_pending() const { return pending_; }
    bool insert_mode() const { return insert_; }
    bool auto_margins() const { return am_on_; }
    bool full_region() const { return top_ == 0 && bottom_ == rows_ - 1; }
    int bells() const { return bells_; }

  private:
    // What DECSC keeps. The wrap state is part of it, so that a cursor saved after writing the
    // last column still wraps at the next character once restored.
    struct saved_state {
        int row = 0, col = 0;
        emu_cell pen;
        bool g0_acs = false, g1_acs = false, shifted = false, pending = false;
    };
    bool fail(const std::string& why);
    bool control(unsigned char ch);
    bool escape(const std::string& s, size_t& i);
    bool csi(const std::string& s, size_t& i);
    bool sgr(const std::vector<int>& p);
    void print(const std::string& glyph);
    void index();
    void reverse_index();
    void scroll_up(int top, int bottom, int n);
    void scroll_down(int top, int bottom, int n);
    emu_cell blank() const;
    bool has(const std::string& cap) const { return !cap.empty(); }

    plat::term_caps caps_;
    int rows_, cols_;
    std::vector<std::vector<emu_cell>> cells_;
    int row_ = 0, col_ = 0;
    bool pending_ = false; // the last column was written: the wrap waits for the next character
    emu_cell pen_;         // the rendition new characters get
    bool g0_acs_ = false, g1_acs_ = false, shifted_ = false;
    bool insert_ = false, am_on_ = true, visible_ = true;
    int top_ = 0, bottom_ = 0;
    saved_state saved_;
    bool have_saved_ = false;
    std::string last_glyph_;
    int bells_ = 0;
    std::string error_;
};

inline emulator::emulator(const plat::term_caps& caps, int rows, int cols)
    : caps_(caps), rows_(rows), cols_(cols),
      cells_(static_cast<size_t>(rows), std::vector<emu_cell>(static_cast<size_t>(cols))),
      bottom_(rows - 1) {}

inline bool emulator::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

// An erased or scrolled-in cell takes the pen's background only on a terminal with
// back_colour_erase; the pen's other attributes are not used. With a pen of 1;44 the blank is
// plain on background 44 there, and all default elsewhere.
inline emu_cell emulator::blank() const {
    emu_cell b;
    if (caps_.back_colour_erase) b.bg = pen_.bg;
    return b;
}

// Removing row top moves all rows below it up by one, so the blank row inserted at index bottom
// puts those under the region back in place. With top 2 and bottom 5, old rows 3 to 5 become 2 to
// 4, row 5 is blank and row 6 is row 6 again.
inline void emulator::scroll_up(int top, int bottom, int n) {
    for (int i = 0; i < n; ++i) {
        cells_.erase(cells_.begin() + top);
        cells_.insert(cells_.begin() + bottom, std::vector<emu_cell>(cells_[0].size(), blank()));
    }
}

inline void emulator::scroll_down(int top, int bottom, int n) {
    for (int i = 0; i < n; ++i) {
        cells_.erase(cells_.begin() + bottom);
        cells_.insert(cells_.begin() + top, std::vector<emu_cell>(cells_[0].size(), blank()));
    }
}

// Scrolls only when the cursor stands on the region's last row. Below the region it just moves
// down, and stops at the screen's last row with nothing scrolled.
inline void emulator::index() {
    if (row_ == bottom_)
        scroll_up(top_, bottom_, 1);
    else if (row_ < rows_ - 1)
        ++row_;
}

inline void emulator::reverse_index() {
    if (row_ == top_)
        scroll_down(top_, bottom_, 1);
    else if (row_ > 0)
        --row_;
}

inline void emulator::print(const std::string& glyph) {
    // The wrap held back at the last column happens now, before the character is placed: on 80
    // columns the 81st character makes it and lands in column 0 of the next row.
    if (pending_) {
        pending_ = false;
        col_ = 0;
        index();
    }
    // Taken after the wrap, since index() may erase and insert rows, which would leave an earlier
    // reference invalid.
    std::vector<emu_cell>& line = cells_[static_cast<size_t>(row_)];
    // Insert mode shifts the rest of the line right; the pop_back drops the cell pushed off the
    // edge and keeps the row at cols_ cells.
    if (insert_) {
        line.insert(line.begin() + col_, blank());
        line.pop_back();
    }
    emu_cell c = pen_;
    c.glyph = glyph;
    line[static_cast<size_t>(col_)] = c;
    last_glyph_ = glyph;
    if (col_ < cols_ - 1) {
        // With eat_newline the cursor stays on the last column and the wrap waits; without it the
        // cursor moves on at once, which scrolls after the bottom-right cell of the region. With
        // margins off the next character overwrites the last column.
        ++col_;
    } else if (am_on_ && caps_.auto_margins) {
        if (caps_.eat_newline) {
            pending_ = true;
        } else {
            col_ = 0;
            index();
        }
    }
}

// The cases that break leave through the end, which cancels a waiting wrap; padding, the bell and
// the character set shifts return early and keep it.
inline bool emulator::control(unsigned char ch) {
    switch (ch) {
    case 0: return true; // a pad character
    case '\a': ++bells_; return true;
    case '\b':
        if (!has(caps_.cub1)) return fail("backspace without cub1");
        if (col_ > 0) --col_;
        break;
    case '\r':
        if (!has(caps_.cr)) return fail("CR without cr");
        col_ = 0;
        break;
    case '\n':
        if (!has(caps_.cud1) && !has(caps_.ind)) return fail("LF without cud1 or ind");
        index();
        break;
    case 0x0E:
    case 0x0F:
        if (ch == 0x0E ? caps_.smacs.find('\x0e') == std::string::npos
                       : caps_.rmacs.find('\x0f') == std::string::npos &&
                             caps_.sgr0.find('\x0f') == std::string::npos)
            return fail("SO/SI without smacs/rmacs");
        shifted_ = ch == 0x0E;
        return true;
    default: return fail("control character " + std::to_string(ch));
    }
    pending_ = false;
    return true;
}

// Applies the codes from left to right, so 0;1;31 resets the pen before it sets bold and red.
// Codes 0, 1, 4, 5 and 7 pass on any terminal, the rest need 8 colours, and 90 to 97 need 16.
// Codes ahead of a refused one have already changed the pen.
inline bool emulator::sgr(const std::vector<int>& p) {
    const bool ecma = caps_.colors >= 8; // codes that turn one attribute off, and colours
    for (int v : p) {
        if (v == 0) {
            pen_ = emu_cell();
        } else if (v == 1) {
            pen_.bold = true;
        } else if (v == 4) {
            pen_.underline = true;
        } else if (v == 5) {
            pen_.blink = true;
        } else if (v == 7) {
            pen_.reverse = true;
        } else if (!ecma) {
            return fail("SGR " + std::to_string(v) + " on a terminal without colours");
        } else if (v == 22) {
            pen_.bold = false;
        } else if (v == 24) {
            pen_.underline = false;
        } else if (v == 25) {
            pen_.blink = false;
        } else if (v == 27) {
            pen_.reverse = false;
        } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97 && caps_.colors >= 16)) {
            pen_.fg = v;
        } else if (v == 39) {
            pen_.fg = -1;
        } else if (v >= 40 && v <= 47) {
            pen_.bg = v;
        } else if (v == 49) {
            pen_.bg = -1;
        } else {
            return fail("SGR " + std::to_string(v));
        }
    }
    return true;
}

inline bool emulator::escape(const std::string& s, size_t& i) {
    if (i + 1 >= s.size()) return fail("ESC at the end");
    const char k = s[i + 1];
    if (k == '[') {
        i += 2;
        return csi(s, i);
    }
    i += 2;
    switch (k) {
    case '7':
        if (caps_.sc != "\x1b"
                        "7")
            return fail("DECSC without sc");
        saved_ = {row_, col_, pen_, g0_acs_, g1_acs_, shifted_, pending_};
        have_saved_ = true;
        return true;
    case '8':
        if (caps_.rc != "\x1b"
                        "8" ||
            !have_saved_)
            return fail("DECRC without rc");
        row_ = saved_.row;
        col_ = saved_.col;
        pen_ = saved_.pen;
        g0_acs_ = saved_.g0_acs;
        g1_acs_ = saved_.g1_acs;
        shifted_ = saved_.shifted;
        pending_ = saved_.pending;
        return true;
    case 'M':
        if (!has(caps_.ri)) return fail("ri");
        pending_ = false;
        reverse_index();
        return true;
    case '(':
    case ')':
        if (i >= s.size() || (s[i] != 'B' && s[i] != '0')) return fail("charset");
        (k == '(' ? g0_acs_ : g1_acs_) = s[i] == '0';
        ++i;
        return true;
    default: return fail(std::string("ESC ") + k);
    }
}

// Reads a sequence as an optional ?, parameters, spaces and a final byte. i comes in just past the
// [ and is already past the final byte when the command runs.
inline bool emulator::csi(const std::string& s, size_t& i) {
    bool priv = false;
    if (i < s.size() && s[i] == '?') {
        priv = true;
        ++i;
    }
    std::vector<int> p;
    std::string num;
    bool any = false;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) {
        if (s[i] == ';') {
            // An omitted number is kept as -1 so that its position survives: ;5 gives -1 and 5,
            // and CSI ;5H goes to row 0, column 4.
            p.push_back(num.empty() ? -1 : std::atoi(num.c_str()));
            num.clear();
        } else {
            num += s[i];
        }
        any = true;
        ++i;
    }
    if (any) p.push_back(num.empty() ? -1 : std::atoi(num.c_str()));
    std::string inter;
    while (i < s.size() && s[i] == ' ') inter += s[i++];
    if (i >= s.size()) return fail("unfinished CSI");
    const char f = s[i++];
    // An absent, omitted or zero parameter counts as the default: CSI 0C moves one column, as CSI
    // C does.
    auto arg = [&](size_t n, int dflt) { return n < p.size() && p[n] > 0 ? p[n] : dflt; };
    const int n1 = arg(0, 1);
    auto needs = [&](bool ok, const char* what) { return ok || fail(what); };
    if (priv) {
        if (f == 'c' && (has(caps_.cvvis) || has(caps_.cnorm))) return true; // cursor size
        if (f != 'h' && f != 'l') return fail("CSI ? " + std::string(1, f));
        // Modes 12 and 1049 are accepted without effect, so switching to the alternate screen
        // leaves the cells as they are.
        for (int m : p) {
            if (m == 7) {
                if (!needs(has(caps_.smam), "DECAWM without smam")) return false;
                am_on_ = f == 'h';
            } else if (m == 25) {
                visible_ = f == 'h';
            } else if (m != 12 && m != 1049) {
                return fail("private mode " + std::to_string(m));
            }
        }
        return true;
    }
    if (!inter.empty()) {
        if (inter != " " || f != 'q' || !has(caps_.ss)) return fail("CSI with intermediate");
        return true;
    }
    // SGR keeps a waiting wrap, so a colour change after the last column does not lose it. The
    // other commands that come this far cancel it, even when they leave the cursor in place.
    if (f != 'm') pending_ = false;
    switch (f) {
    case 'H':
        if (!needs(has(caps_.cup) || has(caps_.clear), "cup")) return false;
        row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
        col_ = std::clamp(arg(1, 1) - 1, 0, cols_ - 1);
        return true;
    case 'G':
        if (!needs(has(caps_.hpa), "hpa")) return false;
        col_ = std::clamp(n1 - 1, 0, cols_ - 1);
        return true;
    case 'd':
        if (!needs(has(caps_.vpa), "vpa")) return false;
        row_ = std::clamp(n1 - 1, 0, rows_ - 1);
        return true;
    case 'A':
        if (!needs(has(caps_.cuu) || has(caps_.cuu1), "cuu")) return false;
        row_ = std::max(row_ - n1, 0);
        return true;
    case 'B':
        if (!needs(has(caps_.cud), "cud")) return false;
        row_ = std::min(row_ + n1, rows_ - 1);
        return true;
    case 'C':
        if (!needs(has(caps_.cuf) || has(caps_.cuf1), "cuf")) return false;
        col_ = std::min(col_ + n1, cols_ - 1);
        return true;
    case 'D':
        if (!needs(has(caps_.cub), "cub")) return false;
        col_ = std::max(col_ - n1, 0);
        return true;
    case 'K':
        if (!needs(has(caps_.el) && p.empty(), "el")) return false;
        for (int c = col_; c < cols_; ++c) cells_[row_][c] = blank();
        return true;
    case 'J':
        // p[0] <= 0 also covers an omitted number. In the partial form only the cursor's row
        // starts at col_; the rows under it are cleared whole.
        if (!needs(has(caps_.clear) && (p.empty() || p[0] <= 0 || p[0] == 2), "clear"))
            return false;
        // All, or from the cursor on.
        for (int r = p.empty() || p[0] <= 0 ? row_ : 0; r < rows_; ++r)
            for (int c = r == row_ && (p.empty() || p[0] <= 0) ? col_ : 0; c < cols_; ++c)
                cells_[r][c] = blank();
        return true;
    case 'm': return sgr(p.empty() ? std::vector<int>{0} : p);
    case '@':
        if (!needs(has(caps_.ich) || has(caps_.ich1), "ich")) return false;
        // Each round inserts one blank and drops the last cell, so the row has its full width
        // again after every step, and a count larger than the rest of the line just blanks that
        // rest.
        for (int k = 0; k < n1; ++k) {
            cells_[row_].insert(cells_[row_].begin() + col_, blank());
            cells_[row_].pop_back();
        }
        return true;
    case 'P':
        if (!needs(has(caps_.dch) || has(caps_.dch1), "dch")) return false;
        for (int k = 0; k < n1; ++k) {
            cells_[row_].erase(cells_[row_].begin() + col_);
            cells_[row_].push_back(blank());
        }
        return true;
    case 'L':
    case 'M':
        if (!needs(f == 'L' ? has(caps_.il) || has(caps_.il1) : has(caps_.dl) || has(caps_.dl1),
                   "il/dl"))
            return false;
        // Outside the scroll region no lines move. Inside it the rows from the cursor down to
        // bottom_ act as a region of their own, and the count is cut to their number: from row 5
        // with bottom_ 9 a count of 8 becomes 5.
        if (row_ >= top_ && row_ <= bottom_) {
            const int n = std::min(n1, bottom_ - row_ + 1);
            if (f == 'L')
                scroll_down(row_, bottom_, n);
            else
                scroll_up(row_, bottom_, n);
        }
        col_ = 0;
        return true;
    case 'S':
    case 'T':
        if (!needs(f == 'S' ? has(caps_.indn) : has(caps_.rin), "indn/rin")) return false;
        if (f == 'S')
            scroll_up(top_, bottom_, std::min(n1, bottom_ - top_ + 1));
        else
            scroll_down(top_, bottom_, std::min(n1, bottom_ - top_ + 1));
        return true;
    case 'r': {
        if (!needs(has(caps_.csr), "csr")) return false;
        // CSI 5;20r gives rows 4 to 19; without parameters the region is the whole screen again. A
        // region needs at least two rows.
        const int t = arg(0, 1) - 1, b = arg(1, rows_) - 1;
        if (t < 0 || b >= rows_ || t >= b) return fail("bad scroll region");
        top_ = t;
        bottom_ = b;
        row_ = col_ = 0; // the cursor goes home
        return true;
    }
    case 'b':
        if (!needs(has(caps_.rep), "rep") || last_glyph_.empty()) return fail("rep");
        // Through print(), so repeated characters wrap, shift the line in insert mode and take the
        // current pen, not the pen of the first one.
        for (int k = 0; k < n1; ++k) print(std::string(last_glyph_));
        return true;
    case 's': // ANSI.SYS's save and restore: the position alone, or all as DECSC does
        if (!needs(caps_.sc == "\x1b[s", "CSI s without sc")) return false;
        // pending_ was cleared above, hence the false. Without the flag the other saved fields
        // keep what an earlier save left, and CSI u does not read them.
        if (ansi_save_keeps_all) saved_ = {row_, col_, pen_, g0_acs_, g1_acs_, shifted_, false};
        saved_.row = row_;
        saved_.col = col_;
        have_saved_ = true;
        return true;
    case 'u':
        if (!needs(caps_.rc == "\x1b[u" && have_saved_, "CSI u without rc")) return false;
        row_ = saved_.row;
        col_ = saved_.col;
        if (ansi_save_keeps_all) {
            pen_ = saved_.pen;
            g0_acs_ = saved_.g0_acs;
            g1_acs_ = saved_.g1_acs;
            shifted_ = saved_.shifted;
        }
        return true;
    case 'h':
    case 'l':
        if (p.size() == 1 && p[0] == 34 && caps_.cnorm.find("\x1b[34h") != std::string::npos)
            return true; // screen's cursor visibility
        if (p.size() != 1 || p[0] != 4 || !has(caps_.smir)) return fail("mode");
        insert_ = f == 'h';
        return true;
    default: return fail(std::string("CSI ") + f);
    }
}

// A failure is final: later calls return false at once. A sequence or UTF-8 character has to
// arrive whole in one call, as nothing is carried over to the next.
inline bool emulator::feed(const std::string& s) {
    if (!error_.empty()) return false;
    for (size_t i = 0; i < s.size();) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch == 0x1B) {
            if (!escape(s, i)) return false;
            continue;
        }
        if (ch < 0x20 || ch == 0x7F) {
            if (!control(ch)) return false;
            ++i;
            continue;
        }
        size_t len = 1;
        if (caps_.utf8 && ch >= 0x80) {
            // The lead byte gives the length, 0 marking a continuation byte (80 to BF) that cannot
            // start a character. E2 94 80 is one glyph of three bytes and takes one cell.
            len = ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : ch >= 0xC0 ? 2 : 0;
            if (len == 0 || i + len > s.size()) return fail("broken UTF-8");
        } else if (ch >= 0x80) {
            return fail("eight-bit byte without UTF-8");
        }
        const bool acs = shifted_ ? g1_acs_ : g0_acs_;
        print(acs ? "acs:" + s.substr(i, 1) : s.substr(i, len));
        i += len;
    }
    return true;
}

} // namespace testing_term
