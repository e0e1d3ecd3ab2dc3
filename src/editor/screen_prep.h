// Preparing a screen of the form before its fields are drawn: the cleared screen, the frame
// and the dividers; and the whole drawing of a screen of the screen table.
#pragma once

// Clears the screen (colour index 11), draws the screen's frame box and its dividers.
// `screen` is an index into the screen table.
void prepare_screen(int screen);

// prepare_screen, then draw_page with the screen's texts, fields and layouts.
void draw_screen(int screen);
