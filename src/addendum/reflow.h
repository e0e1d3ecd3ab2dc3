// Word wrap of the addendum: reflow keeps the lines of a paragraph filled to at most 77
// characters, splitting overlong lines and pulling words up from the lines after them.
#pragma once
#include "addendum/block_descriptor.h"

#include <cstdint>

inline constexpr int reflow_local = 1;         // the line and what it splits into or pulls up
inline constexpr int reflow_to_paragraph = -1; // on to the end of the paragraph

// Reflows section `section` from `line`, for `steps` steps (reflow_local or
// reflow_to_paragraph). `block` (may be null) is cleared when a line holding one of its ends
// is split or deleted. Answers the line that now stands where `line` stood: a line split off
// before it, or the next line when it was empty and removed. A ruler line is left as it is.
// When no line is free for a split, the overlong line is cut to 78 characters. `section` may
// be -1 for a chain that belongs to no section yet; a section's head moves only when it was
// the line replaced.
int16_t reflow(int section, int16_t line, int steps, block_descriptor* block);

// Puts `text` into line `line`. A text longer than a line (a date put in near the end of a
// full one) is wrapped as an overlong line is: its front goes into new lines before `line`,
// each the longest part within 77 characters that ends before a space or a hyphen, the
// space at each break dropped; `line` keeps the rest and its flags. Answers the first line
// that now holds the text. When no line is free, the rest is cut to 78 characters.
int16_t store_text(int section, int16_t line, const char* text, block_descriptor* block);
