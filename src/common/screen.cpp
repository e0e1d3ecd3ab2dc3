// The cell writer of the text screen layer: texts and characters stored straight into video
// memory with colour-table attributes, the write position, the hardware cursor and shape,
// and BIOS scrolling and clearing of rectangles.
#include "common/screen.h"

#include "common/colours.h"
#include "common/shell_interface.h"
#include "platform/session.h"
#include "platform/video.h"

#include <cstring>

namespace {

// The built-in colour tables: colour 1, monochrome and colour 2. The first two are also used
// until the handshake hands over the shell's colour table (the handshake's own failure
// messages are drawn with them): yellow on red for messages and prompts, cyan frames, brown
// input blanks on black; the monochrome one in video mode 7.
constexpr uint8_t builtin_tables[builtin_colour_tables][16] = {
    {0x0C, 0x0E, 0x60, 0x0C, 0x0B, 0x30, 0x02, 0x0A, 0x70, 0x4E, 0xCE, 0x07, 0x5A, 0x5A, 0x00,
     0x5A},
    {0x0F, 0x1C, 0x70, 0x07, 0x03, 0x50, 0x0E, 0x07, 0x1E, 0x1F, 0x9F, 0x07, 0x5A, 0x5A, 0x00,
     0x5A},
    {0x1E, 0x17, 0x30, 0x1F, 0x13, 0x3F, 0x1B, 0x1F, 0x0F, 0x71, 0xCF, 0x1F, 0x5A, 0x5A, 0x00,
     0x5A},
};

// Writes n bytes of text from the cell of (row, col) on, row and column taken as 8-bit
// values. Carriage returns and line feeds go to standard output and leave their cell.
void write_text(int row, int col, const char* text, size_t n, uint8_t attr) {
    int pos = static_cast<uint8_t>(row) * screen_columns() + static_cast<uint8_t>(col);
    for (size_t i = 0; i < n; ++i, ++pos) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            screen().standard_output(&c, 1);
            continue;
        }
        store_cell(0, pos, static_cast<uint8_t>(c), attr);
    }
}

} // namespace

screen_state& screen() {
    static screen_state s{0, 0, 0, plat::console_write};
    return s;
}

int screen_columns() {
    auto& s = screen();
    if (s.columns == 0) s.columns = plat::bios_columns();
    return s.columns;
}

void reset_screen() {
    screen() = screen_state{0, 0, 0, plat::console_write};
}

const uint8_t* fallback_colour_table() {
    return builtin_colour_table(plat::bios_video_mode() == 7 ? 2 : 1);
}

const uint8_t* builtin_colour_table(int n) {
    return builtin_tables[n >= 1 && n <= builtin_colour_tables ? n - 1 : 0];
}

uint8_t colour_attribute(int index) {
    const uint8_t* table = launcher_settings();
    table = table ? table + ls::colour_table : fallback_colour_table();
    return table[index & 0x0F];
}

void store_cell(int row, int col, uint8_t ch, uint8_t attr) {
    // Callers keep their output on the screen; a cell past the end is dropped rather than
    // written beyond video memory.
    long off = (static_cast<long>(row) * screen_columns() + col) * 2;
    if (off < 0 || off + 1 >= plat::video_bytes) return;
    uint8_t* v = plat::video_memory();
    v[off] = ch;
    v[off + 1] = attr;
}

void put_text(int row, int col, const char* text, int colour) {
    if (!text || !*text) return;
    write_text(row, col, text, std::strlen(text), colour_attribute(colour));
}

void put_text_centred(int row, const char* text, int colour) {
    if (!text) return;
    int len = static_cast<int>(std::strlen(text));
    put_text(row, (80 - len) / 2, text, colour);
}

void put_text_n(int row, int col, const char* text, int colour, int limit) {
    if (!text || limit <= 0) return;
    size_t n = std::strlen(text);
    if (n > static_cast<size_t>(limit)) n = static_cast<size_t>(limit);
    write_text(row, col, text, n, colour_attribute(colour));
}

void put_char_at(int row, int col, int ch, int colour) {
    store_cell(static_cast<uint8_t>(row), static_cast<uint8_t>(col), static_cast<uint8_t>(ch),
               colour_attribute(colour));
}

void set_cursor(int row, int col) {
    plat::bios_set_cursor(row, col);
    set_write_position(row, col);
}

void read_cursor(int& row, int& col) {
    plat::bios_get_cursor(row, col);
    set_write_position(row, col);
}

void set_write_position(int row, int col) {
    screen().write_row = static_cast<uint8_t>(row);
    screen().write_col = static_cast<uint8_t>(col);
}

void get_write_position(int& row, int& col) {
    row = screen().write_row;
    col = screen().write_col;
}

void put_char(int ch, int colour) {
    auto& s = screen();
    store_cell(s.write_row, s.write_col, static_cast<uint8_t>(ch), colour_attribute(colour));
    ++s.write_col;
}

void repeat_char(int count, int ch, int colour) {
    auto& s = screen();
    uint8_t attr = colour_attribute(colour);
    int n = static_cast<uint8_t>(count);
    for (int i = 0; i < n; ++i)
        store_cell(s.write_row, s.write_col + i, static_cast<uint8_t>(ch), attr);
}

void draw_input_blank(int width) {
    if (width > 0) repeat_char(width, '_', colour_input);
}

void put_minus() {
    put_char('-', colour_input);
}
void put_plus() {
    put_char('+', colour_input);
}

void scroll_area(const bios_rect& r, int lines, uint8_t attr) {
    plat::bios_scroll(r.left, r.top, r.right, r.bottom, lines, attr);
}

void clear_area(int colour, int top, int left, int bottom, int right) {
    uint8_t attr = colour_attribute(colour);
    plat::bios_set_border(attr >> 4);
    scroll_area(bios_rect{static_cast<uint8_t>(left), static_cast<uint8_t>(top),
                          static_cast<uint8_t>(right), static_cast<uint8_t>(bottom)},
                0, attr);
}

void clear_screen(int colour) {
    clear_area(colour, 0, 0, 24, 79);
    set_cursor(0, 0);
}

void set_cursor_shape(int first, int last) {
    plat::bios_set_cursor_shape(first, last);
}
