// The renderer's use of the terminal's own editing: a row whose cells shifted left or right
// gets characters deleted or inserted (ich/dch), and a block of rows that moved up or down
// is scrolled (il/dl, or a scroll region with ind/ri), whenever that costs fewer bytes than
// writing the cells again. The shadow follows every operation, so the rows are then drawn
// from what the terminal really shows.
#include "platform/renderer.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

constexpr int max_shift = 12;     // cells a row's tail may shift
constexpr int max_row_shift = 12; // rows a block may move
constexpr int min_shift_gain = 3; // cells that a shift must put right to be tried

} // namespace

// Before an operation that fills cells beyond the screen's right edge with blanks: on a
// terminal wider than the screen whose blanks take the current background, the default
// colours.
void renderer::clear_colours(std::string& out) {
    if (cols_ > screen_cols && caps_.back_colour_erase) set_rendition(rendition{}, out);
}

// Inserts (n > 0) or deletes (n < 0) |n| cells at column `at` of row r.
void renderer::shift_cells(int r, int at, int n, std::string& out) {
    go_to(r, at, out);
    uint16_t* have = shadow_ + r * screen_cols;
    if (n > 0) {
        out += repeated(ich, caps_.ich1, n);
        for (int i = screen_cols - 1; i >= at + n; --i) have[i] = have[i - n];
        std::fill(have + at, have + at + n, unknown_cell);
    } else {
        const int k = -n;
        out += repeated(dch, caps_.dch1, k);
        for (int i = at; i + k < screen_cols; ++i) have[i] = have[i + k];
        std::fill(have + screen_cols - k, have + screen_cols, unknown_cell);
    }
}

// A shift of the cells from `at` on by n; the opposite shift at `undo_at` (-1: none) keeps
// the cells right of the changed part in place. An insertion undoes first, so that nothing
// is pushed off the row; a deletion undoes after.
void renderer::apply_shift(int r, int at, int n, int undo_at, std::string& out) {
    // Blanks that come in at the right edge of a wider terminal stay in sight there: in the
    // default colours, as the terminal was cleared.
    if (n < 0 && undo_at < 0) clear_colours(out);
    if (n > 0 && undo_at >= 0) shift_cells(r, undo_at, -n, out);
    shift_cells(r, at, n, out);
    if (n < 0 && undo_at >= 0) shift_cells(r, undo_at, -n, out);
}

// The bytes that drawing row r would take after the shift, the terminal left as it was.
size_t renderer::try_shift(int r, int at, int n, int undo_at, std::string& out) {
    const size_t mark = out.size();
    const term_state t0 = t_, saved0 = saved_;
    const save_point save0 = save_;
    row_keys row0;
    std::memcpy(row0, shadow_ + r * screen_cols, sizeof row0);
    if (n != 0) apply_shift(r, at, n, undo_at, out);
    write_cells(r, want_ + r * screen_cols, out);
    const size_t size = out.size() - mark;
    out.resize(mark);
    t_ = t0;
    saved_ = saved0;
    save_ = save0;
    std::memcpy(shadow_ + r * screen_cols, row0, sizeof row0);
    return size;
}

// Draws row r: as it is, or after the shift of its cells that costs the fewest bytes.
void renderer::draw_row(int r, std::string& out) {
    const uint16_t* want = want_ + r * screen_cols;
    const uint16_t* have = shadow_ + r * screen_cols;
    int a = 0;
    while (a < screen_cols && have[a] == want[a]) ++a;
    if (a == screen_cols) return;
    int b = screen_cols - 1;
    while (have[b] == want[b]) --b;
    const bool can_insert = !caps_.ich.empty() || !caps_.ich1.empty();
    const bool can_delete = !caps_.dch.empty() || !caps_.dch1.empty();
    if (b - a < min_shift_gain + 1 || !(can_insert || can_delete)) {
        write_cells(r, want, out);
        return;
    }
    struct choice {
        int n = 0, undo_at = -1;
        size_t size;
    } best{0, -1, try_shift(r, a, 0, -1, out)};
    auto consider = [&](int n, int undo_at) {
        size_t size = try_shift(r, a, n, undo_at, out);
        if (size < best.size) best = {n, undo_at, size};
    };
    for (int k = 1; k <= max_shift && k < b - a; ++k) {
        // Cells that the shift puts right, less those that are right already.
        int gain_insert = 0, gain_delete = 0;
        for (int i = a + k; i <= b; ++i)
            gain_insert += (want[i] == have[i - k]) - (want[i] == have[i]);
        for (int i = a; i <= b - k; ++i)
            gain_delete += (want[i] == have[i + k]) - (want[i] == have[i]);
        if (can_insert && gain_insert >= min_shift_gain) {
            if (can_delete) consider(k, b + 1 - k);
            // Alone, the insertion pushes cells past the right edge: only where that edge
            // is the terminal's.
            if (cols_ == screen_cols) consider(k, -1);
        }
        if (can_delete && gain_delete >= min_shift_gain) {
            consider(-k, -1);
            if (can_insert) consider(-k, b + 1 - k);
        }
    }
    if (best.n != 0) apply_shift(r, a, best.n, best.undo_at, out);
    write_cells(r, want, out);
}

// Cells that differ between two rows, and a few bytes for every stretch of them (a move).
int renderer::row_cost(const uint16_t* from, const uint16_t* to) const {
    int cost = 0;
    bool in_run = false;
    for (int c = 0; c < screen_cols; ++c) {
        if (from[c] == to[c]) {
            in_run = false;
            continue;
        }
        cost += in_run ? 1 : 5;
        in_run = true;
    }
    return cost;
}

bool renderer::can_move_rows(int n) const {
    const bool lines =
        (!caps_.il.empty() || !caps_.il1.empty()) && (!caps_.dl.empty() || !caps_.dl1.empty());
    const bool region = !caps_.csr.empty() && (n > 0 ? !caps_.ri.empty() || !caps_.rin.empty()
                                                     : !caps_.ind.empty() || !caps_.indn.empty());
    return lines || region;
}

// Moves the rows from `top` to `bottom` down by n (up when n < 0): the rows that come in
// are blank, the rows outside stay. With insert and delete lines, or with a scroll region,
// whichever is shorter.
void renderer::move_rows(int top, int bottom, int n, std::string& out) {
    const int k = std::abs(n);
    const bool lines =
        (!caps_.il.empty() || !caps_.il1.empty()) && (!caps_.dl.empty() || !caps_.dl1.empty());
    const bool region = !caps_.csr.empty() && (n > 0 ? !caps_.ri.empty() || !caps_.rin.empty()
                                                     : !caps_.ind.empty() || !caps_.indn.empty());
    clear_colours(out); // the rows that come in are as wide as the terminal
    const term_state t0 = t_;
    const size_t mark = out.size();
    auto by_lines = [&] {
        // A deletion and an insertion, so that the rows below the block end where they were
        // (rows beyond the screen on a taller terminal included).
        const bool last = bottom == rows_ - 1;
        if (n > 0) {
            if (!last) {
                go_to(bottom - k + 1, 0, out);
                out += repeated(dl, caps_.dl1, k);
            }
            go_to(top, 0, out);
            out += repeated(il, caps_.il1, k);
        } else {
            go_to(top, 0, out);
            out += repeated(dl, caps_.dl1, k);
            if (!last) {
                go_to(bottom - k + 1, 0, out);
                out += repeated(il, caps_.il1, k);
            }
        }
    };
    auto by_region = [&] {
        // The cursor's place after setting a region is not certain.
        out += apply_padding(expand_cap(caps_.csr, top, bottom), caps_.padding);
        t_.row = t_.col = -1;
        if (n > 0) {
            go_to(top, 0, out);
            out += repeated(rin, caps_.ri, k);
        } else {
            go_to(bottom, 0, out);
            out += repeated(indn, caps_.ind, k);
        }
        out += apply_padding(expand_cap(caps_.csr, 0, rows_ - 1), caps_.padding);
        t_.row = t_.col = -1;
    };
    if (lines && region) {
        by_lines();
        const size_t size = out.size() - mark;
        out.resize(mark);
        t_ = t0;
        by_region();
        if (out.size() - mark >= size) {
            out.resize(mark);
            t_ = t0;
            by_lines();
        }
    } else if (lines) {
        by_lines();
    } else {
        by_region();
    }
    uint16_t* rows = shadow_;
    constexpr size_t row_size = sizeof(row_keys);
    if (n > 0) {
        std::memmove(rows + (top + k) * screen_cols, rows + top * screen_cols,
                     row_size * static_cast<size_t>(bottom - top + 1 - k));
        std::fill(rows + top * screen_cols, rows + (top + k) * screen_cols, unknown_cell);
    } else {
        std::memmove(rows + top * screen_cols, rows + (top + k) * screen_cols,
                     row_size * static_cast<size_t>(bottom - top + 1 - k));
        std::fill(rows + (bottom + 1 - k) * screen_cols, rows + (bottom + 1) * screen_cols,
                  unknown_cell);
    }
    for (int r = top; r <= bottom; ++r) dirty_[r] = true;
}

// Finds blocks of rows of the frame that the terminal shows elsewhere, n rows up or down,
// and moves them there when that saves bytes; the best block first, a few at most. A block
// is a run of rows that the move puts right, and may take in a few rows next to it that the
// move only brings nearer (a line that lost its last word to the line below).
void renderer::move_blocks(std::string& out) {
    auto same = [&](int want_row, int have_row) {
        return std::memcmp(want_ + want_row * screen_cols, shadow_ + have_row * screen_cols,
                           sizeof(row_keys)) == 0;
    };
    auto cost = [&](int want_row, int have_row) {
        static const row_keys unknown_row = {};
        const uint16_t* from = have_row < 0 ? unknown_row : shadow_ + have_row * screen_cols;
        return row_cost(from, want_ + want_row * screen_cols);
    };
    // The cells the move of rows [top, bottom] by n saves, before the cost of the move.
    auto saving = [&](int top, int bottom, int n) {
        const int k = std::abs(n);
        const int first = n > 0 ? top - n : top, last = n > 0 ? bottom : bottom + k;
        if (first < 0 || last >= screen_rows) return -1;
        int gain = 0;
        for (int i = first; i <= last; ++i) {
            const bool moved = i >= top && i <= bottom;
            gain += cost(i, i) - cost(i, moved ? i - n : -1);
        }
        return gain;
    };
    for (int round = 0; round < 4; ++round) {
        struct block {
            int top = 0, bottom = -1, n = 0, gain = 0;
        } best;
        for (int n = -max_row_shift; n <= max_row_shift; ++n) {
            if (n == 0 || !can_move_rows(n)) continue;
            for (int r = std::max(0, n); r < screen_rows && r - n < screen_rows;) {
                if (!same(r, r - n)) {
                    ++r;
                    continue;
                }
                // A run of rows that the move puts right, less those right already at its ends.
                int t = r, b = r;
                while (b + 1 < screen_rows && b + 1 - n < screen_rows && same(b + 1, b + 1 - n))
                    ++b;
                r = b + 1;
                while (t <= b && same(t, t)) ++t;
                while (b >= t && same(b, b)) --b;
                if (t > b) continue;
                block here;
                for (int before = 0; before <= 3; ++before)
                    for (int after = 0; after <= 3; ++after) {
                        const int gain = saving(t - before, b + after, n);
                        if (gain > here.gain) here = {t - before, b + after, n, gain};
                    }
                if (here.gain <= best.gain) continue;
                // What the move itself costs.
                const int first = n > 0 ? here.top - n : here.top;
                const int last = n > 0 ? here.bottom : here.bottom - n;
                const size_t mark = out.size();
                const term_state t0 = t_;
                uint16_t kept[screen_rows * screen_cols];
                bool kept_dirty[screen_rows];
                std::memcpy(kept, shadow_, sizeof kept);
                std::memcpy(kept_dirty, dirty_, sizeof kept_dirty);
                move_rows(first, last, n, out);
                here.gain -= static_cast<int>(out.size() - mark);
                out.resize(mark);
                t_ = t0;
                std::memcpy(shadow_, kept, sizeof kept);
                std::memcpy(dirty_, kept_dirty, sizeof kept_dirty);
                if (here.gain > best.gain) best = {first, last, n, here.gain};
            }
        }
        if (best.gain <= 0) return;
        move_rows(best.top, best.bottom, best.n, out);
    }
}

} // namespace plat
