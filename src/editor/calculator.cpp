// The pop-up calculator: its window and help texts, the total recomputed after every key the
// line editor hands back, and the caller's text kept aside and given back, with the total
// put in at the cursor after F3.
#include "editor/calculator.h"

#include "common/colours.h"
#include "editor/editor_hooks.h"

#include "common/frames.h"
#include "common/keys.h"
#include "common/numbers.h"
#include "common/screen.h"
#include "common/text.h"
#include "common/windows.h"
#include "form/evaluator.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr window_rect saved_area = {6, 13, 19, 67}; // the box and its shadow
constexpr int total_row = 10;
constexpr int total_col = 25;
constexpr const char* total_blank = "__________";
// The most decimals shown: beyond it a decimals code would mean rounding to tens and more.
constexpr int decimals_max = 8;

struct help_text {
    int row, col;
    const char* text;
};

constexpr help_text help[] = {
    {12, 15, "+ : Add"},
    {13, 15, "- : Subtract"},
    {14, 15, "x : Multiply"},
    {15, 15, "/ : Divide"},
    {12, 33, "(): Order of Calculation"},
    {14, 33, "Example: ((120+150)/2)x200"},
    {17, 15, "RETURN to TOTAL,  ESC return,  F3 return with value"},
};

void draw_window() {
    draw_box(13, 6, 66, 18, "OMX CALCULATOR", colour_background);
    set_write_position(calculator_layout.row, calculator_layout.col);
    draw_input_blank(calculator_layout.total);
    put_text(total_row, 15, "TOTAL =", colour_plain);
    put_text(total_row, total_col, total_blank, colour_total);
    for (const auto& h : help) put_text(h.row, h.col, h.text, colour_plain);
}

// The total of the line, formatted into the state's total and shown.
void show_total(char* line) {
    auto& c = calculator_data();
    int d = std::min(typed_decimals(line), decimals_max);
    double total = evaluate(line);
    clear_entry_flags();
    format_number(total, c.total, total_width, static_cast<uint8_t>(d * 16), 0);
    put_text(total_row, total_col, total_blank, colour_total);
    put_text(total_row, total_col, c.total, colour_total);
}

// Puts `text` into `line` at `at`, the rest moving right; the line stays within its buffer.
// Answers the index just after the inserted text.
int insert_text(char* line, int at, const char* text) {
    int len = static_cast<int>(std::strlen(line));
    at = std::clamp(at, 0, len);
    int room = edit_line_size - 1 - at;
    int n = std::min(static_cast<int>(std::strlen(text)), room);
    int tail = std::min(len - at, room - n);
    std::memmove(line + at + n, line + at, static_cast<size_t>(tail));
    std::memcpy(line + at, text, static_cast<size_t>(n));
    line[at + n + tail] = 0;
    return at + n;
}

} // namespace

calculator_state& calculator_data() {
    static calculator_state s;
    return s;
}

void reset_calculator() {
    calculator_data() = calculator_state{};
}

int typed_decimals(const char* text) {
    int most = 0;
    for (const char* p = std::strchr(text, '.'); p; p = std::strchr(p + 1, '.')) {
        int n = 0;
        while (is_digit(static_cast<uint8_t>(p[1 + n]))) ++n;
        most = std::max(most, n);
    }
    return most;
}

int calculator(int& text_start) {
    auto& c = calculator_data();
    const line_editing& ed = editor_hooks().calculator;
    char* line = ed.line;

    save_window(saved_area);
    c.kept_cursor = *ed.cursor;
    copy_far_text(c.kept, sizeof c.kept, line);
    line[0] = 0;
    draw_window();

    ed.prepare(calculator_layout, "");
    c.last_key = 0;
    for (;;) {
        show_total(line);
        if (c.last_key == key_esc || c.last_key == key_f3) break;
        ed.edit(*ed.cursor);
        c.last_key = get_key();
    }

    restore_window(saved_area);
    copy_far_text(line, edit_line_size, c.kept);
    *ed.cursor = c.kept_cursor;
    if (c.last_key != key_f3) return 0;

    const char* total = skip_blanks(c.total);
    if (*ed.cursor == 0) {
        copy_far_text(line, edit_line_size, total);
        *ed.cursor = static_cast<int>(std::strlen(line));
    } else {
        *ed.cursor = insert_text(line, *ed.cursor, total);
    }
    text_start = *ed.cursor;
    return 1;
}
