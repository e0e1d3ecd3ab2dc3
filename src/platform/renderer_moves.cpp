// The renderer's cursor moves and colours: the shortest string that reaches a cell from
// where the terminal's cursor is, and the shortest SGR that gives a cell its look.
#include "platform/renderer.h"

#include "platform/cp437.h"

namespace plat {
namespace {

void add_param(std::string& p, int n) {
    if (!p.empty()) p += ';';
    p += std::to_string(n);
}

} // namespace

void renderer::set_acs(bool on, std::string& out) {
    if (on == t_.acs) return;
    out += on ? caps_.smacs : caps_.rmacs;
    t_.acs = on;
}

// The parameters of the SGR that takes the terminal from `from` to `want`; empty when it
// shows `want` already.
std::string renderer::sgr_params(const term_state& from, const rendition& want) const {
    if (from.sgr_known && want == from.sgr) return {};
    // From scratch: reset, then everything that is not the default.
    std::string full = "0";
    if (want.bold) add_param(full, 1);
    if (want.underline) add_param(full, 4);
    if (want.blink) add_param(full, 5);
    if (want.reverse) add_param(full, 7);
    if (want.fg >= 0) add_param(full, want.fg);
    if (want.bg >= 0) add_param(full, want.bg);
    // Only what changed, when that is shorter; a terminal without colours may predate the
    // codes that turn one attribute off (a VT100 knows 0, 1, 4, 5 and 7).
    if (from.sgr_known && caps_.colors >= 8) {
        const rendition& now = from.sgr;
        std::string diff;
        auto flag = [&](bool was, bool to, int on, int off) {
            if (was != to) add_param(diff, to ? on : off);
        };
        flag(now.bold, want.bold, 1, 22);
        flag(now.underline, want.underline, 4, 24);
        flag(now.blink, want.blink, 5, 25);
        flag(now.reverse, want.reverse, 7, 27);
        if (now.fg != want.fg) add_param(diff, want.fg >= 0 ? want.fg : 39);
        if (now.bg != want.bg) add_param(diff, want.bg >= 0 ? want.bg : 49);
        if (diff.size() <= full.size()) return diff;
    }
    return full;
}

size_t renderer::sgr_size(const term_state& from, const rendition& want) const {
    const size_t n = sgr_params(from, want).size();
    return n ? n + 3 : 0;
}

void renderer::set_rendition(const rendition& want, std::string& out) {
    if (t_.sgr_known && want == t_.sgr) return;
    out += "\x1b[";
    out += sgr_params(t_, want);
    out += 'm';
    t_.sgr = want;
    t_.sgr_known = true;
}

renderer::move_cache& renderer::moves() const {
    if (!moves_) moves_ = std::make_unique<move_cache>();
    return *moves_;
}

// A capability with one parameter (0-80), expanded once and kept. The repeat capability
// keeps only what follows its character (which goes out as the glyph), with the count.
const std::string& renderer::param(param_cap which, int n) const {
    static const std::string none;
    const std::string* caps[param_caps] = {
        &caps_.hpa, &caps_.vpa, &caps_.cuf, &caps_.cub,  &caps_.cud, &caps_.cuu, &caps_.ich,
        &caps_.dch, &caps_.il,  &caps_.dl,  &caps_.indn, &caps_.rin, &caps_.rep};
    const std::string& cap = *caps[which];
    if (cap.empty() || n < 0 || n > screen_cols) return none;
    std::string& s = moves().one[which][n];
    if (s.empty()) {
        s = which == rep ? expand_cap(cap.substr(5), 0, n) : expand_cap(cap, n);
        s = apply_padding(s, caps_.padding);
    }
    return s;
}

// `n` times the effect of a capability: with its parameter, else its one-step form n times.
std::string renderer::repeated(param_cap which, const std::string& one, int n) const {
    if (n == 1 && !one.empty()) return one;
    const std::string& p = param(which, n);
    if (!p.empty()) return p;
    std::string s;
    for (int i = 0; i < n; ++i) s += one;
    return s;
}

// The cheapest string that moves the cursor to (r, c), a cell of the screen, from where
// it is.
std::string_view renderer::best_move(int r, int c) const {
    std::string& cup = moves().cup[r][c];
    if (cup.empty()) cup = apply_padding(expand_cap(caps_.cup, r, c), caps_.padding);
    std::string_view best = cup;
    const int row = t_.row, col = t_.col;
    if (row < 0 || col < 0) return best;
    auto consider = [&](std::string_view s) {
        if (!s.empty() && s.size() < best.size()) best = s;
    };
    if (col >= cols_) {
        // A wrap is pending: where the wrap waits for the next character (xenl) the cursor
        // is still on the last column, so that a column address or a carriage return keeps
        // to the row; relative moves from there are not to be trusted.
        if (!caps_.eat_newline) return best;
        if (r == row) {
            consider(param(hpa, c));
            if (c == 0) consider(caps_.cr);
            return best;
        }
        if (c != 0 || caps_.cr.empty()) return best;
        std::string_view v = r == row + 1 && !caps_.cud1.empty() ? caps_.cud1 : param(vpa, r);
        if (!v.empty() && caps_.cr.size() + v.size() < best.size()) {
            moves().joined.assign(caps_.cr).append(v);
            best = moves().joined;
        }
        return best;
    }
    auto vertical = [&](int to) {
        std::string_view s = param(vpa, to);
        int n = to - row;
        std::string_view rel = n > 0
                                   ? (n == 1 && !caps_.cud1.empty() ? caps_.cud1 : param(cud, n))
                                   : (n == -1 && !caps_.cuu1.empty() ? caps_.cuu1 : param(cuu, -n));
        if (s.empty() || (!rel.empty() && rel.size() < s.size())) s = rel;
        return s;
    };
    // Along the row, from column `from`.
    auto horizontal = [&](int from) {
        std::string_view s = param(hpa, c);
        auto shorter = [&](std::string_view x) {
            if (!x.empty() && (s.empty() || x.size() < s.size())) s = x;
        };
        if (c == 0) shorter(caps_.cr);
        const int n = c - from;
        if (n == 1) shorter(caps_.cuf1);
        if (n > 0) shorter(param(cuf, n));
        if (n == -1) shorter(caps_.cub1);
        if (n < 0) shorter(param(cub, -n));
        return s;
    };
    if (r == row) {
        consider(horizontal(col));
    } else if (c == col) {
        consider(vertical(r));
    } else {
        // Down or up, then along the row.
        std::string_view v = vertical(r);
        std::string_view h = horizontal(col);
        if (!v.empty() && !h.empty() && v.size() + h.size() < best.size()) {
            if (h == caps_.cr) std::swap(v, h); // a carriage return first, as a line ends
            moves().joined.assign(v).append(h);
            best = moves().joined;
        }
    }
    return best;
}

// Instead of moving right over a few unchanged cells, writes them again when that is
// shorter and needs no colour or character-set change; also from a pending wrap (or, where
// the terminal wraps at once, the start of the next row) to a cell near the next row's start.
bool renderer::rewrite_gap(int r, int c, size_t limit, std::string& out) {
    if (t_.col < 0 || !t_.sgr_known) return false;
    int from = t_.col;
    if (t_.col == cols_ && cols_ == screen_cols && caps_.auto_margins && r == t_.row + 1 &&
        r < rows_)
        from = 0;
    else if (t_.row != r)
        return false;
    if (from >= c) return false;
    size_t size = 0;
    for (int i = from; i < c; ++i) {
        uint16_t key = shadow_[r * screen_cols + i];
        if (key == unknown_cell || !(by_attr_[key & 0xFF] == t_.sgr)) return false;
        if (!caps_.utf8) {
            const fallback_glyph f = cp437_fallback[key >> 8];
            bool wants_acs =
                f.acs && caps_.acs_map[static_cast<int>(f.acs)] && !caps_.smacs.empty();
            if (wants_acs != t_.acs) return false;
        }
        size += glyph_size(static_cast<uint8_t>(key >> 8));
        if (size >= limit) return false;
    }
    for (int i = from; i < c; ++i)
        emit_glyph(static_cast<uint8_t>(shadow_[r * screen_cols + i] >> 8), out);
    t_.row = r;
    t_.col = c;
    return true;
}

// Restores the saved cursor: with DECRC its rendition and character set come back too.
// Whether another restore (ANSI.SYS's CSI u, say) brings them back differs between
// terminals, so the character set is made the saved one first and the rendition stays
// known only where it is the saved one.
void renderer::restore(std::string& out) {
    if (restores_pen_) {
        out += caps_.rc;
        t_ = saved_;
        return;
    }
    set_acs(saved_.acs, out);
    out += caps_.rc;
    t_.row = saved_.row;
    t_.col = saved_.col;
    if (!saved_.sgr_known || !(saved_.sgr == t_.sgr)) t_.sgr_known = false;
}

// Reaches (r, c) by restoring the saved cursor (and moving on from there, if it is not
// saved there) when that, with the rendition the next cell needs, costs less than a move of
// `move_size`. Without a next cell, only where the saved rendition and character set are the
// ones in use.
bool renderer::restore_to(int r, int c, size_t move_size, const rendition* pen, std::string& out) {
    if (saved_.row < 0 || saved_.col < 0 || caps_.rc.empty()) return false;
    if (!pen &&
        (saved_.acs != t_.acs || !saved_.sgr_known || !t_.sgr_known || !(saved_.sgr == t_.sgr)))
        return false;
    term_state after = restores_pen_ ? saved_ : t_;
    after.row = saved_.row;
    after.col = saved_.col;
    if (!restores_pen_ && (!saved_.sgr_known || !(saved_.sgr == t_.sgr))) after.sgr_known = false;
    std::string then;
    if (after.row != r || after.col != c) {
        const term_state now = t_;
        t_ = after;
        then = best_move(r, c);
        t_ = now;
    }
    size_t by_move = move_size, by_restore = caps_.rc.size() + then.size();
    if (pen) {
        by_move += sgr_size(t_, *pen);
        by_restore += sgr_size(after, *pen);
    }
    if (by_restore >= by_move) return false;
    restore(out);
    out += then;
    t_.row = r;
    t_.col = c;
    return true;
}

// Puts the terminal's cursor exactly on (r, c).
void renderer::go_to(int r, int c, std::string& out, const rendition* pen) {
    if (t_.row == r && t_.col == c) return pass(out);
    const std::string mv(best_move(r, c)); // kept: restore_to works out moves of its own
    if (restore_to(r, c, mv.size(), pen, out)) return pass(out);
    if (!rewrite_gap(r, c, mv.size(), out)) out += mv;
    t_.row = r;
    t_.col = c;
    pass(out);
}

// Makes the next character land on (r, c): after the last column of the row above, the
// terminal wraps to it by itself.
void renderer::go_to_write(int r, int c, std::string& out, const rendition* pen) {
    if (t_.col == cols_ && t_.row + 1 == r && c == 0 && caps_.auto_margins) return;
    go_to(r, c, out, pen);
}

} // namespace plat
