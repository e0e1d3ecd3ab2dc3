// The renderer: a shadow of what the terminal shows and the bytes that bring it up to date
// with the 80x25 video memory and the hardware cursor. It does no I/O of its own.
#pragma once
#include "platform/session.h"
#include "platform/term_caps.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

// One frame's input: video memory (cells in video-memory order), cursor and mode.
struct screen_view {
    const uint8_t* cells;
    int cursor_row, cursor_col;
    int cursor_first, cursor_last; // scan lines
    bool mono;                     // video mode 7
};

inline constexpr const char* enlarge_message = "Please enlarge the terminal to 80x25";

class renderer {
  public:
    explicit renderer(term_caps caps = xterm_caps(), int rows = screen_rows,
                      int cols = screen_cols);

    const term_caps& caps() const { return caps_; }
    // The terminal is smaller than the screen: it shows the enlarge message instead.
    bool too_small() const { return rows_ < screen_rows || cols_ < screen_cols; }
    // The terminal's size changed: repaint all at the next frame.
    void resize(int rows, int cols);
    // The terminal shows something unknown: clear and repaint all at the next frame.
    void invalidate();
    // Appends to `out` the bytes that make the terminal show `view`; nothing when it does.
    void render(const screen_view& view, std::string& out);

  private:
    // How a cell looks on the terminal, derived from its PC attribute.
    struct rendition {
        int8_t fg = -1, bg = -1; // SGR colour codes; -1 the terminal's default
        bool bold = false, underline = false, blink = false, reverse = false;
        bool operator==(const rendition&) const = default;
    };
    // What the terminal does besides showing cells: where its cursor is, how it writes.
    struct term_state {
        int row = -1, col = -1; // -1 unknown; col == cols_: a wrap is pending
        rendition sgr;
        bool sgr_known = false;
        bool acs = false;
    };
    enum class look : uint8_t { unknown, hidden, underline, block };
    // Capabilities with one parameter, expanded as they are needed and kept.
    enum param_cap { hpa, vpa, cuf, cub, cud, cuu, ich, dch, il, dl, indn, rin, rep, param_caps };
    struct move_cache {
        std::string cup[screen_rows][screen_cols];
        std::string one[param_caps][screen_cols + 1];
        std::string joined; // CR and a vertical move
    };
    using row_keys = uint16_t[screen_cols];
    // A cell whose look on the terminal is not known (cell_key never yields it: glyph 0
    // draws as a space).
    static constexpr uint16_t unknown_cell = 0;

    // renderer.cpp: cells, rows, the frame and the cursor.
    void set_mode(bool mono);
    void reset_terminal(std::string& out);
    void show_message(std::string& out);
    void draw_rows(const screen_view& v, std::string& out);
    bool erasable(uint16_t key) const;
    bool erase_tail(int r, int c, uint16_t key, std::string& out);
    int repeat_run(int r, int c, const uint16_t* keys) const;
    void put_run(int r, int c, int n, uint16_t key, std::string& out);
    void put_cell(int r, int c, uint16_t key, std::string& out);
    bool put_corner(int r, int c, uint16_t key, std::string& out);
    void write_cells(int r, const uint16_t* keys, std::string& out);
    void emit_glyph(uint8_t ch, std::string& out);
    void place_cursor(const screen_view& v, std::string& out);
    uint16_t cell_key(const uint8_t* cell) const;
    size_t glyph_size(uint8_t ch) const;

    // renderer_moves.cpp: cursor moves, colours, saving the cursor.
    const std::string& param(param_cap which, int n) const;
    std::string_view best_move(int r, int c) const;
    // `pen`: the rendition the cell written next needs, so that a restore of the saved
    // cursor (which brings its own) is weighed with it; null when nothing is written next.
    void go_to(int r, int c, std::string& out, const rendition* pen = nullptr);
    void go_to_write(int r, int c, std::string& out, const rendition* pen = nullptr);
    bool restore_to(int r, int c, size_t move_size, const rendition* pen, std::string& out);
    void restore(std::string& out);
    // Saves the cursor when it first reaches the frame's save point; one kept for a cell
    // written there is saved only as the cell is written (`writing`), with its rendition.
    void pass(std::string& out, bool writing = false) {
        if (save_.done || t_.row != save_.row || t_.col != save_.col) return;
        if (save_.at_write && !writing) return;
        out += caps_.sc;
        saved_ = t_;
        save_.done = true;
    }
    bool rewrite_gap(int r, int c, size_t limit, std::string& out);
    void set_rendition(const rendition& want, std::string& out);
    std::string sgr_params(const term_state& from, const rendition& want) const;
    size_t sgr_size(const term_state& from, const rendition& want) const;
    void set_acs(bool on, std::string& out);
    std::string repeated(param_cap which, const std::string& one, int n) const;

    // renderer_shifts.cpp: rows whose tail shifted, blocks of rows that moved.
    void draw_row(int r, std::string& out);
    size_t try_shift(int r, int at, int n, int undo_at, std::string& out);
    void apply_shift(int r, int at, int n, int undo_at, std::string& out);
    void shift_cells(int r, int at, int n, std::string& out);
    void clear_colours(std::string& out);
    void move_blocks(std::string& out);
    bool can_move_rows(int n) const;
    void move_rows(int top, int bottom, int n, std::string& out);
    int row_cost(const uint16_t* from, const uint16_t* to) const;

    term_caps caps_;
    bool repeat_ok_;    // rep is "%p1%c" and the rest: the glyph, then the count
    bool restores_pen_; // sc and rc are DECSC and DECRC: the rendition comes back too
    int rows_, cols_;
    bool mono_ = false;
    bool valid_ = false;                              // the shadow is what the terminal shows
    bool message_shown_ = false;                      // the terminal shows the enlarge message
    uint16_t shadow_[screen_rows * screen_cols] = {}; // glyph << 8 | canonical attribute
    uint16_t want_[screen_rows * screen_cols] = {};   // the frame's cells, as shadow_ holds them
    bool dirty_[screen_rows] = {};                    // rows of want_ that differ from shadow_
    uint8_t seen_[video_bytes] = {};                  // video memory as the last frame found it
    rendition by_attr_[256]; // rendition of each canonical attribute in this mode
    term_state t_;           // the terminal's cursor and rendition
    term_state saved_;       // what the last sc saved; row -1: nothing known to be saved
    // Where the cursor is saved (sc) the first time it gets there in this frame.
    struct save_point {
        int row = -1, col = -1;
        bool done = false, at_write = false;
    } save_;
    // The first changed cell of the last frame outside the cursor's row: a far cell that
    // changes at every key (a counter) is worth keeping the saved cursor on.
    struct cell_pos {
        int row = -1, col = -1;
        bool operator==(const cell_pos&) const = default;
    } far_;
    look look_ = look::unknown;
    mutable std::unique_ptr<move_cache> moves_; // made at the first move (never, headless)
    move_cache& moves() const;
};

} // namespace plat
