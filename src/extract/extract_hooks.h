// The extraction's seams: the one-line prompt in which answers are typed (the text field
// editor in prompt mode) and the form editor's taking of a value as after Enter. The program
// fills them at start-up; until then every answer is empty and a value is only stored.
#pragma once
#include <cstddef>

struct extract_hooks_state {
    // A one-row answer field of `width` cells at (`row`, `col`) holding `text` (`cap` bytes):
    // Enter accepts, Esc empties; `text` comes back cut to the width. Default: empty.
    void (*prompt)(int row, int col, int width, char* text, size_t cap);
    // Field `field` of screen `screen` (an index into the screen table) takes `value` as
    // after Enter on it (undo copy, field actions), redrawn when `shown`. Default: the value
    // stored, cut to the field's width.
    void (*take_value)(int screen, int field, const char* value, bool shown);
};

extract_hooks_state& extract_hooks();
// Tests: every seam back to its default.
void reset_extract_hooks();
