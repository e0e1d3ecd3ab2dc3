// The A command's prompt and the alignment pattern, drawn with the printer's start-of-line and
// new-line sequences or with its own alignment sequences.
#include "print/paper_align.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "print/menu_lines.h"
#include "print/messages.h"
#include "print/print_hooks.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"

namespace {

// Lines up continuous paper before printing. align_paper decides whether to ask the user, and
// either advances the form at once or hands over to position_form, which prints marks until a key
// other than SPACE ends it. ESC in either place sets st.stop_f, while st.align_due is cleared only
// when the command completes.
constexpr int continuous_form_kind = 2;
constexpr int start_of_line = 4;
constexpr int new_line = 5;
constexpr int align_start = 7;
constexpr int align_mark = 8;
constexpr int align_end = 9;
constexpr int align_step = 10;
constexpr int align_last_column = 102;
constexpr const char* answer_keys = "\r \x1b";

void new_lines(int n) {
    for (int i = 0; i < n; ++i) printer_sequence(new_line);
}

void clear_entry_row(int row) {
    clear_area(colour_background, row, 1, row, 78);
}

// Whether one of the printer's alignment sequences holds more than its type letter.
bool printer_draws_pattern() {
    const printer_table& pt = printer_config().pt;
    for (int i = align_start; i <= align_step; ++i)
        if (pt.pt_cmd[i].size() > 1) return true;
    return false;
}

} // namespace

int position_form(int a, int count, int step, char c1, int d, char c2, int lines) {
    if (a <= 0 || d > align_last_column)
        error("position_form() Bad values in align command of current PAK");
    if (count < 1) count = 1;
    bool own_sequences = printer_draws_pattern();
    int key = 0;
    // i wraps at count: with a 5, step 2 and count 3 the first mark goes to columns 5, 7, 9 and
    // then 5 again.
    for (int i = 0;; i = (i + 1) % count) {
        int column = a + step * i; // of the first mark
        // The printer's own pattern is sent only the first mark's column; c1, c2 and d are not
        // used for it.
        if (own_sequences) {
            printer_sequence(align_start);
            for (int s = 1; s < column; ++s) printer_sequence(align_step);
            printer_sequence(align_mark);
        } else {
            printer_sequence(start_of_line);
            for (int s = 1; s < column; ++s) prtchr(' ');
            prtchr(static_cast<unsigned char>(c1));
            // Distance from the first mark to the second. With the first at 7 and d 20 it is 13,
            // so 12 blanks fill columns 8 to 19 and c2 lands in 20. At 0 or less the second mark
            // is left out.
            int gap = d - step * i - a;
            if (gap > 0) {
                for (int s = 1; s < gap; ++s) prtchr(' ');
                prtchr(static_cast<unsigned char>(c2));
            }
        }
        key = prompt_key(answer_keys, false);
        if (key != ' ') break;
    }
    printer_sequence(own_sequences ? align_end : start_of_line);
    new_lines(lines);
    if (key == key_esc) st.stop_f = 1;
    return key;
}

void align_paper(const align_values& v) {
    const printer_table& pt = printer_config().pt;
    if (pt.pt_num[2] != continuous_form_kind) return;
    int row = entry_row();
    if (v.ask == 'A' || v.ask == 'a' || st.align_due) {
        clear_entry_row(row);
        put_text(row, 3, "_ Press RETURN to print or SPACE to align paper.", colour_label);
        set_cursor(row, 3);
        int key = prompt_key(answer_keys, false);
        if (key == key_esc) {
            st.stop_f = 1;
            return;
        }
        if (key == ' ') {
            // Added to both columns, so the distance between the marks stays the same.
            int shift = pt.pt_num[1];
            key = position_form(v.first_column + shift, v.count, v.step, v.first_mark,
                                v.second_column + shift, v.second_mark, v.advance);
        } else {
            printer_sequence(start_of_line);
            new_lines(v.advance);
        }
        clear_entry_row(row);
        // Leaves align_due as it was, so an alignment that was due is asked for again.
        if (key == key_esc) return;
    } else {
        printer_sequence(start_of_line);
        new_lines(v.advance);
    }
    print_hooks().progress_again();
    st.align_due = 0;
}
