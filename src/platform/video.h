// BIOS video services of the personality: video memory, the BIOS data bytes for the mode
// and the columns, the hardware cursor and its shape, scrolling and clearing rectangles,
// the border colour, the bell, and the console teletype behind DOS standard output.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// The 4000-byte text video memory (character, attribute per cell, row after row).
uint8_t* video_memory();

uint8_t bios_video_mode(); // 0040:0049
uint8_t bios_columns();    // 0040:004A, always 80

void bios_set_cursor(int row, int col);
void bios_get_cursor(int& row, int& col);
void bios_set_cursor_shape(int first, int last);
void bios_get_cursor_shape(int& first, int& last);

// BIOS scroll (int 10h, AH=6/7): lines > 0 up, < 0 down, 0 clears the rectangle; new
// lines get `attr`. Coordinates are inclusive and clipped to the screen.
void bios_scroll(int left, int top, int right, int bottom, int lines, uint8_t attr);
void bios_set_border(uint8_t colour); // accepted, not shown
uint8_t bios_border();

// Rings the terminal bell with the next flush; every bell is counted in the session
// (headless runs report the count with the snapshots).
void ring_bell();

// DOS standard output through the console teletype: characters at the hardware cursor,
// CR, LF, BS and BEL obeyed, the screen scrolled at the bottom as DOS does.
void console_write(const char* data, size_t n);

// Brings the display up to date with video memory and cursor, in one write. The keyboard
// calls it before every wait, also when a wait was interrupted by a signal (a resize or a
// continue after a stop then repaints at once); programs need not call it.
void flush_display();
// The terminal was drawn by another process (qshel after a program ended): repaint every
// cell at the next flush.
void invalidate_display();

} // namespace plat
