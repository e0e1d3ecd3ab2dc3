// The text screen layer: the cell writer over text video memory, the write position, the
// hardware cursor, rectangle scrolling and clearing, and the colour lookup that turns a
// colour index into the attribute of the launcher settings' colour table.
#pragma once
#include <cstddef>
#include <cstdint>

// Window rectangle: inclusive rows and columns.
struct window_rect {
    uint8_t top, left, bottom, right;
};

// BIOS rectangle for scrolling and clearing.
struct bios_rect {
    uint8_t left, top, right, bottom;
};

// Divider record: kind 1 is horizontal, any other value vertical.
struct divider {
    uint8_t row, col, kind, length;
};

struct screen_state {
    uint8_t write_row = 0;
    uint8_t write_col = 0;
    int columns = 0; // from the BIOS byte at 0040:004A, read on first use
    // DOS standard output, where put_text sends carriage returns and line feeds.
    void (*standard_output)(const char* data, size_t n) = nullptr;
};

screen_state& screen();
// The screen's column count (the BIOS byte, read once).
int screen_columns();
// Tests: a fresh write position, the column count read again, output to the console.
void reset_screen();

// Attribute for colour index `index` (low 4 bits): the launcher settings' colour table,
// or the fallback table before the handshake.
uint8_t colour_attribute(int index);
// The table used before the handshake: colour, or monochrome in video mode 7.
const uint8_t* fallback_colour_table();
// Built-in colour table `n` of 16 attributes: 1 colour, 2 monochrome, 3 colour 2.
inline constexpr int builtin_colour_tables = 3;
const uint8_t* builtin_colour_table(int n);

void put_text(int row, int col, const char* text, int colour);
void put_text_centred(int row, const char* text, int colour);
void put_text_n(int row, int col, const char* text, int colour, int limit);
void put_char_at(int row, int col, int ch, int colour);

void set_cursor(int row, int col);
void read_cursor(int& row, int& col);
void set_write_position(int row, int col);
void get_write_position(int& row, int& col);

void put_char(int ch, int colour);
void repeat_char(int count, int ch, int colour);
void draw_input_blank(int width);
void put_minus();
void put_plus();

void scroll_area(const bios_rect& r, int lines, uint8_t attr);
void clear_area(int colour, int top, int left, int bottom, int right);
void clear_screen(int colour);
void set_cursor_shape(int first, int last);

// Stores one cell at (row, col) with a raw attribute; a cell that lies past the end of
// video memory is dropped. The one place where cells are written.
void store_cell(int row, int col, uint8_t ch, uint8_t attr);
