// The pop-up calculator of the form editor: an expression typed on one line, its total shown
// with as many decimals as the most precise number typed, and F3 to put the total into the
// text being edited.
#pragma once
#include "editor/calculator_line.h"

#include <cstdint>

// The calculator's input line: one run of 50 cells at row 9, column 15.
inline constexpr layout_def calculator_layout = {50, 9, 15, 50, 50, 0, 0, 0, 0};
inline constexpr int total_width = 10;

struct calculator_state {
    // The caller's text and cursor index, kept while the calculator runs.
    char kept[edit_line_size] = {};
    int kept_cursor = 0;
    char total[total_width + 1] = {}; // the total as shown
    uint16_t last_key = 0;
};

calculator_state& calculator_data();
// Tests: a fresh state.
void reset_calculator();

// The largest number of digits directly after a "." anywhere in `text` (0 without a ".").
int typed_decimals(const char* text);

// Runs the calculator over the text being edited. With F3 the total goes into the line buffer
// at the cursor index (replacing the text when the index is 0), the cursor and `text_start`
// move just after it, and the answer is 1. Otherwise the line buffer and the cursor are as the
// caller had them and the answer is 0.
int calculator(int& text_start);
