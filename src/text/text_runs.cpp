// SCREEN_CONVERT and the run table queries.
#include "text/text_runs.h"

#include "common/shell_interface.h"
#include "form/form_tables.h"

#include <algorithm>

namespace {

// Builds the table of screen runs in which a field's text is laid out, and answers queries about
// it. SCREEN_CONVERT fills the shared editor state and must run first for a field; the queries
// then read that state, stepping through run ids in screen order and skipping runs of length zero.
// A run id gives its entry by halving and its part by its lowest bit.
constexpr int last_screen_col = 79;

run_entry& entry_of(int run) {
    return text_editor().runs[run / 2];
}

} // namespace

void SCREEN_CONVERT(const layout_def& l) {
    text_editor_state& t = text_editor();
    for (run_entry& e : t.runs) e = run_entry{};
    run_entry& e0 = t.runs[0];
    int next_row;
    if (l.screen_len < l.print_len) {
        e0.a_row = l.row;
        e0.a_col = l.col;
        e0.a_len = l.screen_len;
        e0.b_row = static_cast<uint8_t>(l.row + 1);
        e0.b_col = l.col2;
        e0.b_len = static_cast<uint16_t>(l.print_len - l.screen_len);
        next_row = l.row + 2;
    } else {
        e0.b_row = l.row;
        e0.b_col = l.col;
        e0.b_len = l.print_len;
        next_row = l.row + 1;
    }
    int remaining = l.total - (e0.a_len + e0.b_len);
    int n = 1;
    // Each pass takes up to two rows of cells: with 100 remaining and screen_len2 60, run A gets
    // 60 and run B 40; with 50 remaining, run B gets 0 and is later skipped. If screen_len2 is 0,
    // nothing is used up and the check after the loop ends the program.
    for (; n <= max_continuations && remaining > 0; ++n) {
        run_entry& e = t.runs[n];
        int a = std::min<int>(l.screen_len2, remaining);
        remaining -= a;
        int b = std::min<int>(l.screen_len2, remaining);
        remaining -= b;
        e.a_row = static_cast<uint8_t>(next_row);
        e.a_col = l.col2;
        e.a_len = static_cast<uint16_t>(a);
        e.b_row = static_cast<uint8_t>(next_row + 1);
        e.b_col = l.col2;
        e.b_len = static_cast<uint16_t>(b);
        next_row += 2;
    }
    // The entry after the last must still fit in the table as the end entry.
    if (remaining > 0) exit_with_message(exit_internal, "SCREEN_CONVERT: Text field too large");
    t.entries = n;
    t.capacity = l.total;
    // A layout without continuation rows (a one-line field) has no limit of its own.
    int base = l.col2 + l.screen_len2;
    // A sum of 80 gives 85 here, which run_limit caps at column 79.
    t.limit_col = base == 0 ? 77 : base + 5;
    for (int r = 0; r < run_count; ++r)
        t.extent[r] = static_cast<uint8_t>(r / 2 < t.entries ? run_nominal_end(r) : 0);
    int first = first_run();
    t.entry = 0;
    // Without a run A in entry 0 the first run is 1, so the cursor starts in part 1.
    t.part = first == no_run ? 1 : first % 2;
    t.cursor = 0;
    t.placed = 0;
    t.place[0] = first == no_run ? text_place{0, 0, no_run}
                                 : text_place{static_cast<uint8_t>(run_row(first)),
                                              static_cast<uint8_t>(run_col(first)),
                                              static_cast<uint8_t>(first)};
    t.cursor_row = t.place[0].row;
    t.cursor_col = t.place[0].col;
    t.complete = true;
}

int next_run(int run) {
    const text_editor_state& t = text_editor();
    for (int r = run + 1; r / 2 < t.entries; ++r)
        if (run_length(r) > 0) return r;
    return no_run;
}

int first_run() {
    return next_run(-1);
}

bool is_last_run(int run) {
    return next_run(run) == no_run;
}

int run_row(int run) {
    const run_entry& e = entry_of(run);
    return run % 2 ? e.b_row : e.a_row;
}

int run_col(int run) {
    const run_entry& e = entry_of(run);
    return run % 2 ? e.b_col : e.a_col;
}

int run_length(int run) {
    const run_entry& e = entry_of(run);
    return run % 2 ? e.b_len : e.a_len;
}

int run_nominal_end(int run) {
    return run_col(run) + run_length(run);
}

int run_effective_end(int run) {
    // An overlong run A takes cells from its run B: nominal end 70 and a_over 3 give 67.
    if (run % 2 == 0) return run_nominal_end(run);
    return run_nominal_end(run) - entry_of(run).a_over;
}

int run_limit(int run) {
    const text_editor_state& t = text_editor();
    if (run % 2 == 0 && t.entries < 2) return last_screen_col;
    return std::min(t.limit_col, last_screen_col);
}
