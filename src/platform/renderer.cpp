// The renderer: compares video memory with its shadow of the terminal and writes only what
// changed: blocks of rows that moved are scrolled, rows whose tail shifted have characters
// inserted or deleted, and the rest is written cell by cell with the shortest moves.
#include "platform/renderer.h"

#include "platform/cp437.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat {
namespace {

// PC colour number (blue = 1, green = 2, red = 4) to ANSI colour number (red = 1, blue = 4).
constexpr int ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint16_t blank_normal = ' ' << 8 | 0x07;

// Bytes more than the cheapest order that keeping the saved cursor on a far cell may cost.
constexpr size_t far_save_allowance = 8;

} // namespace

renderer::renderer(term_caps caps, int rows, int cols)
    : caps_(std::move(caps)), repeat_ok_(caps_.rep.rfind("%p1%c", 0) == 0),
      restores_pen_(caps_.sc == "\x1b"
                                "7" &&
                    caps_.rc == "\x1b"
                                "8"),
      rows_(rows), cols_(cols) {
    set_mode(false);
}

void renderer::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    valid_ = false;
    message_shown_ = false;
    saved_ = {};
}

void renderer::invalidate() {
    valid_ = false;
    message_shown_ = false;
    t_ = {};
    saved_ = {};
    look_ = look::unknown;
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

void renderer::put_cell(int r, int c, uint16_t key, std::string& out) {
    // The terminal's bottom-right cell: with auto margins, writing it can scroll the terminal.
    if (r == rows_ - 1 && c == cols_ - 1 && caps_.auto_margins) {
        put_corner(r, c, key, out);
        return;
    }
    go_to_write(r, c, out, &by_attr_[key & 0xFF]);
    set_rendition(by_attr_[key & 0xFF], out);
    pass(out, true);
    emit_glyph(static_cast<uint8_t>(key >> 8), out);
    shadow_[r * screen_cols + c] = key;
    t_.row = r;
    t_.col = c + 1;
    if (t_.col == cols_ && !caps_.auto_margins) t_.row = t_.col = -1;
    pass(out);
}

// Writes the bottom-right cell the way the terminal allows: where the wrap waits for the
// next character (xenl) as any cell; else with auto margins turned off around it; else
// one cell to the left, pushed into the corner by inserting the cell that belongs there.
// A terminal with none of these keeps the old cell. Answers whether the cell was written.
bool renderer::put_corner(int r, int c, uint16_t key, std::string& out) {
    const bool margins = !caps_.rmam.empty() && !caps_.smam.empty();
    const bool ich_ok = !caps_.ich1.empty() || !caps_.ich.empty();
    const bool smir_ok = !caps_.smir.empty() && !caps_.rmir.empty();
    const uint16_t left = c > 0 ? shadow_[r * screen_cols + c - 1] : unknown_cell;
    const uint8_t ch = static_cast<uint8_t>(key >> 8);
    if (caps_.eat_newline || margins) {
        go_to_write(r, c, out);
        set_rendition(by_attr_[key & 0xFF], out);
        if (!caps_.eat_newline) out += caps_.rmam;
        emit_glyph(ch, out);
        if (!caps_.eat_newline) out += caps_.smam;
    } else if (left != unknown_cell && (ich_ok || smir_ok)) {
        go_to_write(r, c - 1, out);
        set_rendition(by_attr_[key & 0xFF], out);
        emit_glyph(ch, out);
        t_.row = r;
        t_.col = c;
        go_to(r, c - 1, out);
        if (ich_ok) {
            out += repeated(ich, caps_.ich1, 1);
            set_rendition(by_attr_[left & 0xFF], out);
            emit_glyph(static_cast<uint8_t>(left >> 8), out);
        } else {
            set_rendition(by_attr_[left & 0xFF], out);
            out += caps_.smir;
            emit_glyph(static_cast<uint8_t>(left >> 8), out);
            out += caps_.rmir;
        }
    } else {
        return false;
    }
    shadow_[r * screen_cols + c] = key;
    t_.row = t_.col = -1;
    return true;
}

// How many cells from (r, c) one repeat writes: a run of the same cell that costs more to
// write cell by cell than as one glyph and a repeat count; 0 when there is none.
int renderer::repeat_run(int r, int c, const uint16_t* keys) const {
    if (!repeat_ok_ || c + 2 >= screen_cols || keys[c + 1] != keys[c] || keys[c + 2] != keys[c])
        return 0;
    int end = screen_cols;
    if (r == rows_ - 1 && end == cols_ && caps_.auto_margins) --end; // never the corner
    int n = 1;
    while (c + n < end && keys[c + n] == keys[c]) ++n;
    if (n < 3) return 0;
    const size_t size = glyph_size(static_cast<uint8_t>(keys[c] >> 8));
    size_t changed = 0;
    for (int i = c; i < c + n; ++i) changed += shadow_[r * screen_cols + i] != keys[i];
    return size + param(rep, n).size() < changed * size ? n : 0;
}

void renderer::put_run(int r, int c, int n, uint16_t key, std::string& out) {
    go_to_write(r, c, out, &by_attr_[key & 0xFF]);
    set_rendition(by_attr_[key & 0xFF], out);
    pass(out, true);
    emit_glyph(static_cast<uint8_t>(key >> 8), out);
    out += param(rep, n);
    std::fill_n(shadow_ + r * screen_cols + c, n, key);
    t_.row = r;
    t_.col = c + n;
    if (t_.col == cols_ && !caps_.auto_margins) t_.row = t_.col = -1;
    pass(out);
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
    go_to(r, c, out, &by_attr_[key & 0xFF]);
    set_rendition(by_attr_[key & 0xFF], out);
    out += caps_.el;
    std::fill(shadow_ + r * screen_cols + c, shadow_ + (r + 1) * screen_cols, key);
    return true;
}

// Writes the cells of row r that differ from the shadow: blank tails erased, runs of one
// cell repeated, the rest one by one.
void renderer::write_cells(int r, const uint16_t* keys, std::string& out) {
    const uint16_t* have = shadow_ + r * screen_cols;
    // Where the row's run of erasable blanks up to the right edge begins.
    const uint16_t last = keys[screen_cols - 1];
    int tail = screen_cols;
    if (erasable(last))
        for (tail = screen_cols - 1; tail > 0 && keys[tail - 1] == last;) --tail;
    for (int c = 0; c < screen_cols; ++c) {
        if (have[c] == keys[c]) continue;
        if (c >= tail && erase_tail(r, c, last, out)) return;
        if (int n = repeat_run(r, c, keys)) {
            put_run(r, c, n, keys[c], out);
            c += n - 1;
            continue;
        }
        put_cell(r, c, keys[c], out);
    }
}

// Default rendition first, so that a terminal with back-colour erase clears to its own
// background, then a cleared terminal with the cursor at the top left.
void renderer::reset_terminal(std::string& out) {
    out += caps_.sgr0;
    out += caps_.clear;
    t_ = {};
    t_.sgr_known = true;
    t_.row = t_.col = 0;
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
    t_.row = t_.col = -1;
    valid_ = false;
    message_shown_ = true;
}

namespace {

bool cursor_visible(const screen_view& v) {
    return v.cursor_first <= v.cursor_last && !(v.cursor_first & 0x20) && v.cursor_row >= 0 &&
           v.cursor_row < screen_rows && v.cursor_col >= 0 && v.cursor_col < screen_cols;
}

} // namespace

void renderer::place_cursor(const screen_view& v, std::string& out) {
    if (!cursor_visible(v)) {
        if (look_ != look::hidden) out += caps_.civis;
        look_ = look::hidden;
        return;
    }
    go_to(v.cursor_row, v.cursor_col, out);
    // Scan lines 0-4 at the top make a block (0,7); a cursor starting lower is an underline.
    look want = (v.cursor_first & 0x1F) <= 4 ? look::block : look::underline;
    if (look_ == want) return;
    if (!caps_.ss.empty()) {
        // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC cursor blinks.
        if (look_ == look::hidden || look_ == look::unknown) out += caps_.cnorm;
        out += apply_padding(expand_cap(caps_.ss, want == look::block ? 1 : 3), caps_.padding);
    } else {
        // terminfo's "very visible" cursor is the block where the terminal has one.
        out += want == look::block && !caps_.cvvis.empty() ? caps_.cvvis : caps_.cnorm;
    }
    look_ = want;
}

// Draws the dirty rows and brings the cursor home, in the order that costs the fewest
// bytes: top to bottom; the cursor's own row first, the cursor saved the moment it gets to
// where it ends and restored (with its rendition) after the others; or the cursor's row
// first and a move home at the end. A far cell that changed at the last frame too (a
// counter that changes at every key) may get the saved cursor instead, for a few bytes
// more now: later frames then reach it by a restore.
void renderer::draw_rows(const screen_view& v, std::string& out) {
    int dirty = 0;
    for (int r = 0; r < screen_rows; ++r) dirty += dirty_[r];
    if (dirty == 0) return; // a frame with nothing new (a second flush) keeps far_
    const bool visible = cursor_visible(v);
    const int home = v.cursor_row, home_col = v.cursor_col;
    cell_pos far;
    for (int r = 0; r < screen_rows && far.row < 0; ++r) {
        if (!dirty_[r] || (visible && r == home)) continue;
        for (int c = 0; c < screen_cols; ++c)
            if (want_[r * screen_cols + c] != shadow_[r * screen_cols + c]) {
                far = {r, c};
                break;
            }
    }
    const cell_pos last_far = far_;
    far_ = far;
    if (!visible || (far.row < 0 && !dirty_[home]) || dirty > 8) {
        for (int r = 0; r < screen_rows; ++r)
            if (dirty_[r]) draw_row(r, out);
        return;
    }
    const bool can_save = !caps_.sc.empty() && !caps_.rc.empty();
    const bool far_saved = saved_.row == far.row && saved_.col == far.col;
    enum order { in_order, save_home, home_first, save_far, orders };
    // Answers whether the cursor was saved where the order meant.
    auto draw = [&](order o) {
        if (o == in_order) {
            for (int r = 0; r < screen_rows; ++r)
                if (dirty_[r]) draw_row(r, out);
            go_to(home, home_col, out);
            return false;
        }
        if (o == save_home) save_ = {home, home_col, false, false};
        if (o == save_far) save_ = {far.row, far.col, false, true};
        if (dirty_[home]) draw_row(home, out);
        if (o == save_home && !save_.done) go_to(home, home_col, out); // saved there
        for (int r = 0; r < screen_rows; ++r)
            if (dirty_[r] && r != home) draw_row(r, out);
        if (o == save_home)
            restore(out);
        else
            go_to(home, home_col, out);
        const bool saved = save_.done;
        save_ = {};
        return saved;
    };
    const size_t mark = out.size();
    const term_state t0 = t_, saved0 = saved_;
    uint16_t shadow0[screen_rows * screen_cols];
    std::memcpy(shadow0, shadow_, sizeof shadow_);
    order best = in_order;
    size_t best_size = SIZE_MAX;
    for (int i = 0; i < orders; ++i) {
        const order o = static_cast<order>(i);
        if ((o == save_home || o == save_far) && !can_save) continue;
        if (o == save_far && (far.row < 0 || !(far == last_far) || far_saved)) continue;
        if (o == home_first && (!dirty_[home] || far.row < 0)) continue; // as in order
        const bool saved = draw(o);
        size_t size = out.size() - mark;
        if (o == save_far) {
            if (!saved)
                size = SIZE_MAX;
            else
                size = size > far_save_allowance ? size - far_save_allowance : 0;
        }
        if (size < best_size) {
            best_size = size;
            best = o;
        }
        out.resize(mark);
        t_ = t0;
        saved_ = saved0;
        std::memcpy(shadow_, shadow0, sizeof shadow_);
    }
    draw(best);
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
    // The frame's cells. A row whose bytes are as at the last frame is as the terminal
    // shows it.
    constexpr size_t row_bytes = screen_cols * 2;
    int changed = 0;
    for (int r = 0; r < screen_rows; ++r) {
        const uint8_t* row = v.cells + r * row_bytes;
        uint16_t* want = want_ + r * screen_cols;
        dirty_[r] = fresh || std::memcmp(row, seen_ + r * row_bytes, row_bytes) != 0;
        if (!dirty_[r]) {
            std::memcpy(want, shadow_ + r * screen_cols, sizeof(row_keys));
            continue;
        }
        for (int c = 0; c < screen_cols; ++c) want[c] = cell_key(row + c * 2);
        std::memcpy(seen_ + r * row_bytes, row, row_bytes);
        ++changed;
    }
    if (!fresh && changed >= 2) move_blocks(out);
    draw_rows(v, out);
    place_cursor(v, out);
    set_acs(false, out);
}

} // namespace plat
