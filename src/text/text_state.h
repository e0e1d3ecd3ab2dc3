// The text editor's one set of editing state, shared by TEXT fields, addendum lines and
// prompts: the line buffer, the run table of the field being edited, where every character
// of the buffer stands on the screen, the cursor, and the editing modes.
#pragma once
#include <cstdint>

inline constexpr int line_buffer_size = 1000; // 999 characters and the NUL
inline constexpr int text_limit = 998;        // the primitives keep the text below this
inline constexpr int run_table_size = 12;     // entry 0, continuations, the end entry
inline constexpr int max_continuations = 10;
inline constexpr int run_count = 2 * run_table_size; // run id = entry * 2 + part
inline constexpr uint8_t no_run = 0xFF;              // past the last run: not shown
inline constexpr int saved_cursor_depth = 4;
inline constexpr int text_field_name_size = 10; // a field id ("G-3-43") and the NUL

// One pair of screen rows: an upper run A and a lower run B.
struct run_entry {
    uint8_t a_row, a_col;
    uint16_t a_len;      // nominal cells of run A (0: no run A)
    int16_t a_over;      // cells A's text used beyond its nominal end; shortens run B
    int16_t a_over_kept; // a_over when the pair was last closed
    uint8_t b_row, b_col;
    uint16_t b_len; // nominal cells of run B (0: no run B)
    int16_t b_over; // cells B's text used beyond its effective end
    uint8_t hyphen; // 1: a hyphen is drawn at the end of run A
};

// Where one index of the buffer stands: a cell of a run, or (run no_run) past the last run.
struct text_place {
    uint8_t row, col, run;
};

// A cursor saved around a redisplay: its index and the shape to show again.
struct saved_cursor {
    int16_t index;
    uint8_t first, last;
};

struct text_editor_state {
    // ---- the field being edited (SCREEN_CONVERT) ----
    run_entry runs[run_table_size] = {};
    int entries = 0;                // entries before the end entry
    int capacity = 0;               // the layout's total
    int limit_col = 77;             // overflow limit column
    uint8_t extent[run_count] = {}; // one past the furthest cell a run may show text in

    // ---- the text ----
    char line[line_buffer_size] = {};

    // ---- the cursor ----
    int cursor = 0; // index into the line buffer
    int entry = 0;  // the cursor's run entry ...
    int part = 1;   // ... and part: 0 run A, 1 run B
    uint8_t cursor_row = 0, cursor_col = 0;
    saved_cursor saved[saved_cursor_depth] = {};
    int saved_count = 0;

    // ---- the display ----
    text_place place[line_buffer_size + 1] = {}; // valid for indices 0 to `placed`
    int placed = 0;
    uint8_t full_row = 0, full_col = 0; // where the cursor shows past the last run
    bool complete = true;               // the screen shows the settled flow of the text
    bool measuring = false;             // the flow runs without drawing (settled_shown_end)

    // ---- modes ----
    bool addendum = false;       // editing an addendum line
    int ruler_line = -1;         // the ruler line being edited, or -1
    int tab_fill = 0;            // right/decimal tab: 0 off, n > 0 filling (n - 1 typed)
    bool tab_decimal = false;    // the stop being filled is a decimal stop
    uint8_t insert_fallback = 1; // insert mode while no launcher block is known
    int help_screen = 0;         // the form editor's help screen for the current page
    char field_name[text_field_name_size] = {}; // the field being edited, for its addendum section
    int doc_command = 0; // nonzero while a document or scrap command is typed
    int scrap_mark[2] = {-1, -1};
};

text_editor_state& text_editor();
// Tests: a fresh editor (no layout, empty text).
void reset_text_editor();

// Insert mode: the launcher settings byte, kept there so that it lasts across fields and
// programs.
bool insert_mode();
void set_insert_mode(bool on);
