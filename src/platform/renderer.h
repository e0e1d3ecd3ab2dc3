// The renderer: a shadow of what the terminal shows and the bytes that bring it up to date
// with the 80x25 video memory and the hardware cursor. It does no I/O of its own.
#pragma once
#include "platform/session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

// What the renderer knows about the terminal. Parameterised strings are in terminfo's
// notation (expanded with expand_cap); an empty string is a capability the terminal lacks.
struct term_caps {
    int colors = 8;                // 0: no colour, 8: bright foregrounds by bold, 16+: SGR 90-97
    bool utf8 = true;              // glyphs as UTF-8, else line drawing and ASCII look-alikes
    bool auto_margins = true;      // am: writing the last column wraps
    bool eat_newline = true;       // xenl: ... but only at the next character
    bool back_colour_erase = true; // bce: erasing fills with the current background
    std::string cup, hpa, vpa, cuf, cub, cud, cuu; // cursor moves
    std::string cr, cuf1, cub1, cud1, cuu1;
    std::string clear, el, sgr0, bel;
    std::string civis, cnorm, cvvis;
    std::string ss, se;       // DECSCUSR cursor style and its reset; empty when not known
    std::string smam, rmam;   // auto margins on and off
    std::string smacs, rmacs; // alternate (line-drawing) character set on and off
    std::string smcup, rmcup; // alternate screen on and off
    char acs_map[128] = {};   // VT100 line-drawing letter -> byte to send; 0 = none
};

// xterm's capabilities (ECMA-48 and DEC private modes): used when terminfo has no entry
// for TERM, and in tests.
term_caps xterm_caps();

// Expands a terminfo parameterised string with up to two parameters. Defined with the
// terminfo access in terminal.cpp.
std::string expand_cap(const std::string& cap, int p1, int p2 = 0);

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
    enum class look : uint8_t { unknown, hidden, underline, block };
    enum move_cap { hpa, vpa, cuf, cub, cud, cuu, move_caps };
    // Expanded cursor moves, filled as they are needed.
    struct move_cache {
        std::string cup[screen_rows][screen_cols];
        std::string one[move_caps][screen_cols + 1];
        std::string joined; // CR and a vertical move
    };

    void set_mode(bool mono);
    void reset_terminal(std::string& out);
    void show_message(std::string& out);
    void draw_row(const screen_view& v, int r, std::string& out);
    bool erasable(uint16_t key) const;
    bool erase_tail(int r, int c, uint16_t key, std::string& out);
    void put_cell(int r, int c, uint16_t key, std::string& out);
    void emit_glyph(uint8_t ch, std::string& out);
    const std::string& move1(move_cap which, int n) const;
    std::string_view best_move(int r, int c) const;
    bool rewrite_gap(int r, int c, size_t limit, std::string& out);
    void set_rendition(const rendition& want, std::string& out);
    void set_acs(bool on, std::string& out);
    void place_cursor(const screen_view& v, std::string& out);
    uint16_t cell_key(const uint8_t* cell) const;
    size_t glyph_size(uint8_t ch) const;

    term_caps caps_;
    int rows_, cols_;
    bool mono_ = false;
    bool valid_ = false;                              // the shadow is what the terminal shows
    bool message_shown_ = false;                      // the terminal shows the enlarge message
    uint16_t shadow_[screen_rows * screen_cols] = {}; // glyph << 8 | canonical attribute
    uint8_t seen_[video_bytes] = {};                  // video memory as the last frame found it
    rendition by_attr_[256];  // rendition of each canonical attribute in this mode
    int row_ = -1, col_ = -1; // terminal cursor; -1 unknown; col_ == cols_: wrap pending
    rendition sgr_;
    bool sgr_known_ = false;
    bool acs_ = false;
    look look_ = look::unknown;
    std::unique_ptr<move_cache> moves_;
};

} // namespace plat
