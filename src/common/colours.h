// The colour indexes the programs draw with, named by their use. Every output takes one; it
// selects an attribute byte from the colour table of the launcher settings when it is drawn.
#pragma once

inline constexpr int colour_title = 0;       // titles of boxes and screens
inline constexpr int colour_plain = 1;       // plain texts, status words, the addendum's labels
inline constexpr int colour_marked = 2;      // marked paragraphs, selector bar, empty "ADDEND"
inline constexpr int colour_frame = 3;       // frames, dividers and the shadows of boxes
inline constexpr int colour_label = 4;       // field labels and ids, question texts, list items
inline constexpr int colour_highlight = 5;   // the current label or item, a question asked now
inline constexpr int colour_input = 6;       // underscores and signs of empty input
inline constexpr int colour_value = 7;       // values and typed text
inline constexpr int colour_total = 8;       // computed amounts and totals, footers of boxes
inline constexpr int colour_message = 9;     // the message line, prompts, errors and warnings
inline constexpr int colour_dialog = 10;     // the texts of dialog boxes
inline constexpr int colour_background = 11; // the cleared screen and the inside of boxes
