// The renderer: compares video memory with its shadow of the terminal and writes only what
// changed, with the shortest cursor moves and only the colour changes that are needed.
#include "platform/renderer.h"

#include "platform/cp437.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

// PC colour number (blue = 1, green = 2, red = 4) to ANSI colour number (red = 1, blue = 4).
constexpr int ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint16_t unknown_cell = 0; // cell_key never yields glyph 0 (it draws 0 as a space)
constexpr uint16_t blank_normal = ' ' << 8 | 0x07;

void add_param(std::string& p, int n) {
    if (!p.empty()) p += ';';
    p += std::to_string(n);
}

} // namespace

term_caps xterm_caps() {
    // Assigned as std::string temporaries: g++ 12 at -O3 warns falsely (-Wrestrict) on
    // assigning these literals directly.
    term_caps t;
    t.colors = 16;
    t.cup = std::string("\x1b[%i%p1%d;%p2%dH");
    t.hpa = std::string("\x1b[%i%p1%dG");
    t.vpa = std::string("\x1b[%i%p1%dd");
    t.cuf = std::string("\x1b[%p1%dC");
    t.cub = std::string("\x1b[%p1%dD");
    t.cud = std::string("\x1b[%p1%dB");
    t.cuu = std::string("\x1b[%p1%dA");
    t.cr = std::string("\r");
    t.cuf1 = std::string("\x1b[C");
    t.cub1 = std::string("\b");
    t.cud1 = std::string("\n");
    t.cuu1 = std::string("\x1b[A");
    t.clear = std::string("\x1b[H\x1b[2J");
    t.el = std::string("\x1b[K");
    t.sgr0 = std::string("\x1b(B\x1b[m");
    t.bel = std::string("\a");
    t.civis = std::string("\x1b[?25l");
    t.cnorm = std::string("\x1b[?12l\x1b[?25h");
    t.cvvis = std::string("\x1b[?12;25h");
    t.ss = std::string("\x1b[%p1%d q");
    t.se = std::string("\x1b[2 q");
    t.smam = std::string("\x1b[?7h");
    t.rmam = std::string("\x1b[?7l");
    t.smacs = std::string("\x1b(0");
    t.rmacs = std::string("\x1b(B");
    t.smcup = std::string("\x1b[?1049h");
    t.rmcup = std::string("\x1b[?1049l");
    for (char c : std::string("`afgjklmnopqrstuvwxyz{|}~")) t.acs_map[static_cast<int>(c)] = c;
    return t;
}

renderer::renderer(term_caps caps, int rows, int cols)
    : caps_(std::move(caps)), rows_(rows), cols_(cols), moves_(std::make_unique<move_cache>()) {
    set_mode(false);
}

void renderer::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    valid_ = false;
    message_shown_ = false;
}

void renderer::invalidate() {
    valid_ = false;
    message_shown_ = false;
    sgr_known_ = false;
    look_ = look::unknown;
    row_ = col_ = -1;
}

void renderer::set_mode(bool mono) {
    mono_ = mono;
    for (int a = 0; a < 256; ++a) {
        rendition& r = by_attr_[a];
        r = {};
        r.blink = a & 0x80;
        if (mono) {
            // Canonical monochrome attributes (see cell_key): 07 normal, 01 underline,
            // 70 reverse, bit 3 intense, bit 7 blink.
            r.bold = a & 0x08;
            r.reverse = (a & 0x77) == 0x70;
            r.underline = !r.reverse && (a & 0x07) == 0x01;
            continue;
        }
        int fg = a & 0x0F;
        if (caps_.colors >= 16) {
            r.fg = static_cast<int8_t>(fg < 8 ? 30 + ansi_colour[fg] : 90 + ansi_colour[fg - 8]);
        } else {
            r.fg = static_cast<int8_t>(30 + ansi_colour[fg & 7]);
            r.bold = fg >= 8;
        }
        r.bg = static_cast<int8_t>(40 + ansi_colour[(a >> 4) & 7]);
    }
}

uint16_t renderer::cell_key(const uint8_t* cell) const {
    uint8_t ch = cell[0];
    uint8_t at = cell[1];
    if (ch == 0x00 || ch == 0xFF) ch = ' ';
    if (mono_) {
        // The monochrome adapter: 00h, 08h, 80h, 88h show nothing, 70h is reverse video,
        // foreground 1 underlines; bit 3 is intensity and bit 7 blink in every case.
        uint8_t keep = at & 0x88;
        if ((at & 0x77) == 0) return blank_normal;
        if ((at & 0x77) == 0x70)
            at = 0x70 | keep;
        else if ((at & 0x07) == 0x01)
            at = 0x01 | keep;
        else
            at = 0x07 | keep;
    }
    return static_cast<uint16_t>(ch << 8 | at);
}

size_t renderer::glyph_size(uint8_t ch) const {
    return caps_.utf8 ? cp437_utf8[ch].size : 1;
}

void renderer::set_acs(bool on, std::string& out) {
    if (on == acs_) return;
    out += on ? caps_.smacs : caps_.rmacs;
    acs_ = on;
}

void renderer::emit_glyph(uint8_t ch, std::string& out) {
    if (caps_.utf8) {
        const utf8_glyph& g = cp437_utf8[ch];
        out.append(g.bytes, g.size);
        return;
    }
    const fallback_glyph f = cp437_fallback[ch];
    char mapped = f.acs ? caps_.acs_map[static_cast<int>(f.acs)] : 0;
    if (mapped && !caps_.smacs.empty()) {
        set_acs(true, out);
        out += mapped;
    } else {
        set_acs(false, out);
        out += f.ascii;
    }
}

void renderer::set_rendition(const rendition& want, std::string& out) {
    if (sgr_known_ && want == sgr_) return;
    // From scratch: reset, then everything that is not the default.
    std::string full = "0";
    if (want.bold) add_param(full, 1);
    if (want.underline) add_param(full, 4);
    if (want.blink) add_param(full, 5);
    if (want.reverse) add_param(full, 7);
    if (want.fg >= 0) add_param(full, want.fg);
    if (want.bg >= 0) add_param(full, want.bg);
    std::string params = full;
    if (sgr_known_) {
        // Only what changed, when that is shorter.
        std::string diff;
        auto flag = [&](bool from, bool to, int on, int off) {
            if (from != to) add_param(diff, to ? on : off);
        };
        flag(sgr_.bold, want.bold, 1, 22);
        flag(sgr_.underline, want.underline, 4, 24);
        flag(sgr_.blink, want.blink, 5, 25);
        flag(sgr_.reverse, want.reverse, 7, 27);
        if (sgr_.fg != want.fg) add_param(diff, want.fg >= 0 ? want.fg : 39);
        if (sgr_.bg != want.bg) add_param(diff, want.bg >= 0 ? want.bg : 49);
        if (diff.size() <= full.size()) params = diff;
    }
    out += "\x1b[";
    out += params;
    out += 'm';
    sgr_ = want;
    sgr_known_ = true;
}

// A cursor move with one parameter (0-80), expanded once and kept.
const std::string& renderer::move1(move_cap which, int n) const {
    static const std::string none;
    const std::string* caps[] = {&caps_.hpa, &caps_.vpa, &caps_.cuf,
                                 &caps_.cub, &caps_.cud, &caps_.cuu};
    const std::string& cap = *caps[which];
    if (cap.empty() || n < 0 || n > screen_cols) return none;
    std::string& s = moves_->one[which][n];
    if (s.empty()) s = expand_cap(cap, n);
    return s;
}

// The cheapest string that moves the cursor to (r, c), a cell of the screen, from where
// it is.
std::string_view renderer::best_move(int r, int c) const {
    std::string& cup = moves_->cup[r][c];
    if (cup.empty()) cup = expand_cap(caps_.cup, r, c);
    std::string_view best = cup;
    bool known = row_ >= 0 && col_ >= 0 && col_ < cols_;
    if (!known) return best;
    auto consider = [&](std::string_view s) {
        if (!s.empty() && s.size() < best.size()) best = s;
    };
    auto vertical = [&](int to) {
        std::string_view s = move1(vpa, to);
        int n = to - row_;
        std::string_view rel = n > 0
                                   ? (n == 1 && !caps_.cud1.empty() ? caps_.cud1 : move1(cud, n))
                                   : (n == -1 && !caps_.cuu1.empty() ? caps_.cuu1 : move1(cuu, -n));
        if (s.empty() || (!rel.empty() && rel.size() < s.size())) s = rel;
        return s;
    };
    if (r == row_) {
        consider(move1(hpa, c));
        if (c == 0) consider(caps_.cr);
        int n = c - col_;
        if (n == 1) consider(caps_.cuf1);
        if (n > 0) consider(move1(cuf, n));
        if (n == -1) consider(caps_.cub1);
        if (n < 0) consider(move1(cub, -n));
    } else if (c == col_) {
        consider(vertical(r));
    } else if (c == 0 && !caps_.cr.empty()) {
        std::string_view v = vertical(r);
        if (!v.empty() && caps_.cr.size() + v.size() < best.size()) {
            moves_->joined.assign(caps_.cr).append(v);
            best = moves_->joined;
        }
    }
    return best;
}

// Instead of moving right over a few unchanged cells, writes them again when that is
// shorter and needs no colour or character-set change.
bool renderer::rewrite_gap(int r, int c, size_t limit, std::string& out) {
    if (row_ != r || col_ < 0 || col_ >= c || !sgr_known_) return false;
    size_t size = 0;
    for (int i = col_; i < c; ++i) {
        uint16_t key = shadow_[r * screen_cols + i];
        if (key == unknown_cell || !(by_attr_[key & 0xFF] == sgr_)) return false;
        if (!caps_.utf8) {
            const fallback_glyph f = cp437_fallback[key >> 8];
            bool wants_acs =
                f.acs && caps_.acs_map[static_cast<int>(f.acs)] && !caps_.smacs.empty();
            if (wants_acs != acs_) return false;
        }
        size += glyph_size(static_cast<uint8_t>(key >> 8));
        if (size >= limit) return false;
    }
    for (int i = col_; i < c; ++i)
        emit_glyph(static_cast<uint8_t>(shadow_[r * screen_cols + i] >> 8), out);
    col_ = c;
    return true;
}

void renderer::put_cell(int r, int c, uint16_t key, std::string& out) {
    // After the last column the terminal wraps at the next character, so the cell that
    // follows on the next row needs no move; nothing else is certain in that state.
    bool wraps_here = col_ == cols_ && row_ + 1 == r && c == 0 && caps_.auto_margins;
    shadow_[r * screen_cols + c] = key;
    // The terminal's bottom-right cell: with auto margins on, writing it can scroll the
    // whole terminal. Turn them off around it when the terminal can; a terminal that
    // defers the wrap (xenl) is safe anyway; any other keeps the old cell.
    bool corner = r == rows_ - 1 && c == cols_ - 1 && caps_.auto_margins;
    bool margins_off = !caps_.rmam.empty() && !caps_.smam.empty();
    if (corner && !margins_off && !caps_.eat_newline) return;
    if (!wraps_here && !(row_ == r && col_ == c)) {
        std::string_view mv = best_move(r, c);
        if (!rewrite_gap(r, c, mv.size(), out)) out += mv;
    }
    set_rendition(by_attr_[key & 0xFF], out);
    uint8_t ch = static_cast<uint8_t>(key >> 8);
    if (corner) {
        if (margins_off) {
            out += caps_.rmam;
            emit_glyph(ch, out);
            out += caps_.smam;
        } else {
            emit_glyph(ch, out);
        }
        row_ = col_ = -1;
        return;
    }
    emit_glyph(ch, out);
    row_ = r;
    col_ = c + 1;
    if (col_ == cols_ && !caps_.auto_margins) row_ = col_ = -1;
}

// Whether erasing to the end of the line gives the look of `key`: a blank, the screen's
// right edge is the terminal's, and the erase fills with the current background (bce) or
// the blank has the default one.
bool renderer::erasable(uint16_t key) const {
    if (caps_.el.empty() || cols_ != screen_cols || (key >> 8) != ' ') return false;
    const rendition& look_as = by_attr_[key & 0xFF];
    if (look_as.underline || look_as.reverse) return false;
    return caps_.back_colour_erase || look_as.bg < 0;
}

// Erases the row from column c, all blanks `key`, when that is shorter than writing the
// cells that changed. Answers whether it did.
bool renderer::erase_tail(int r, int c, uint16_t key, std::string& out) {
    size_t changed = 0;
    for (int i = c; i < screen_cols; ++i) changed += shadow_[r * screen_cols + i] != key;
    if (changed <= caps_.el.size()) return false;
    if (!(row_ == r && col_ == c)) out += best_move(r, c);
    set_rendition(by_attr_[key & 0xFF], out);
    out += caps_.el;
    std::fill(shadow_ + r * screen_cols + c, shadow_ + (r + 1) * screen_cols, key);
    row_ = r;
    col_ = c;
    return true;
}

void renderer::draw_row(const screen_view& v, int r, std::string& out) {
    const uint8_t* row = v.cells + r * screen_cols * 2;
    uint16_t keys[screen_cols];
    for (int c = 0; c < screen_cols; ++c) keys[c] = cell_key(row + c * 2);
    // Where the row's run of erasable blanks up to the right edge begins.
    const uint16_t last = keys[screen_cols - 1];
    int tail = screen_cols;
    if (erasable(last))
        for (tail = screen_cols - 1; tail > 0 && keys[tail - 1] == last;) --tail;
    for (int c = 0; c < screen_cols; ++c) {
        if (shadow_[r * screen_cols + c] == keys[c]) continue;
        if (c >= tail && erase_tail(r, c, last, out)) return;
        put_cell(r, c, keys[c], out);
    }
}

// Default rendition first, so that a terminal with back-colour erase clears to its own
// background, then a cleared terminal with the cursor at the top left.
void renderer::reset_terminal(std::string& out) {
    out += caps_.sgr0;
    out += caps_.clear;
    sgr_ = {};
    sgr_known_ = true;
    acs_ = false;
    row_ = col_ = 0;
}

void renderer::show_message(std::string& out) {
    reset_terminal(out);
    if (rows_ > 0 && cols_ > 1) {
        // Short of the last column, so that nothing wraps or scrolls.
        std::string text = enlarge_message;
        out += text.substr(0, static_cast<size_t>(cols_ - 1));
    }
    if (look_ != look::hidden) out += caps_.civis;
    look_ = look::hidden;
    row_ = col_ = -1;
    valid_ = false;
    message_shown_ = true;
}

void renderer::place_cursor(const screen_view& v, std::string& out) {
    bool visible = v.cursor_first <= v.cursor_last && !(v.cursor_first & 0x20) &&
                   v.cursor_row >= 0 && v.cursor_row < screen_rows && v.cursor_col >= 0 &&
                   v.cursor_col < screen_cols;
    if (!visible) {
        if (look_ != look::hidden) out += caps_.civis;
        look_ = look::hidden;
        return;
    }
    if (!(row_ == v.cursor_row && col_ == v.cursor_col)) {
        std::string_view mv = best_move(v.cursor_row, v.cursor_col);
        if (!rewrite_gap(v.cursor_row, v.cursor_col, mv.size(), out)) out += mv;
        row_ = v.cursor_row;
        col_ = v.cursor_col;
    }
    // Scan lines 0-4 at the top make a block (0,7); a cursor starting lower is an underline.
    look want = (v.cursor_first & 0x1F) <= 4 ? look::block : look::underline;
    if (look_ == want) return;
    if (!caps_.ss.empty()) {
        // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC cursor blinks.
        if (look_ == look::hidden || look_ == look::unknown) out += caps_.cnorm;
        out += expand_cap(caps_.ss, want == look::block ? 1 : 3);
    } else {
        // terminfo's "very visible" cursor is the block where the terminal has one.
        out += want == look::block && !caps_.cvvis.empty() ? caps_.cvvis : caps_.cnorm;
    }
    look_ = want;
}

void renderer::render(const screen_view& v, std::string& out) {
    if (v.mono != mono_) {
        set_mode(v.mono);
        valid_ = false;
    }
    if (rows_ < screen_rows || cols_ < screen_cols) {
        if (!message_shown_) show_message(out);
        return;
    }
    bool fresh = !valid_;
    if (fresh) {
        reset_terminal(out);
        // A cleared terminal shows default blanks: in monochrome that is the normal blank.
        std::fill(std::begin(shadow_), std::end(shadow_), mono_ ? blank_normal : unknown_cell);
        valid_ = true;
        message_shown_ = false;
    }
    constexpr size_t row_bytes = screen_cols * 2;
    for (int r = 0; r < screen_rows; ++r) {
        // A row whose bytes are as at the last frame is as the terminal shows it.
        const uint8_t* row = v.cells + r * row_bytes;
        if (!fresh && std::memcmp(row, seen_ + r * row_bytes, row_bytes) == 0) continue;
        draw_row(v, r, out);
        std::memcpy(seen_ + r * row_bytes, row, row_bytes);
    }
    place_cursor(v, out);
    set_acs(false, out);
}

} // namespace plat
