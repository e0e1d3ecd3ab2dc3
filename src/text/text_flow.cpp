// The flow of the line buffer over the run table: each character drawn in the next cell, an
// upper run A that lets a word run on past its end (and gives up the same cells of its
// run B), a lower run B that wraps a word that crosses its end into the next pair, and the
// free cells shown as underscores. Every index's cell is kept, so that the cursor, the
// moves over the runs and a later redisplay can start from any index already drawn; the
// settled flow can also be run without drawing, to measure how much of a text a field shows.
#include "text/text_flow.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "platform/video.h"
#include "text/text_runs.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int screen_width = 80;
constexpr int last_col = screen_width - 1;
constexpr int look_back = 10;         // characters searched for a break when wrapping
constexpr int interrupt_interval = 8; // characters drawn between looks at the keyboard

bool is_break(char c) {
    return c == ' ' || c == '-';
}

void put_cell(int row, int col, char ch, int colour) {
    if (text_editor().measuring) return;
    if (col >= 0 && col < screen_width) put_char_at(row, col, static_cast<uint8_t>(ch), colour);
}

text_place place_of(int row, int col, int run) {
    return {static_cast<uint8_t>(row), static_cast<uint8_t>(col), static_cast<uint8_t>(run)};
}

struct flow {
    text_editor_state& t;
    redisplay_kind kind;
    int typed;
    int len;
    int start_row;
    int run = no_run;
    int col = 0;
    int run_first = 0;    // first index drawn in the current run
    int stuck_first = -1; // first index of the current run past its effective end
};

void grow_extent(text_editor_state& t, int run, int end) {
    if (end > t.extent[run]) t.extent[run] = static_cast<uint8_t>(std::min(end, screen_width));
}

// Underscores from `from` up to the run's nominal end, blanks over the cells beyond it that
// an earlier text used (an old hyphen among them).
void fill_tail(text_editor_state& t, int run, int from) {
    int row = run_row(run);
    int end = run_nominal_end(run);
    for (int c = from; c < end; ++c) put_cell(row, c, '_', colour_input);
    for (int c = std::max(from, end); c < t.extent[run]; ++c)
        put_cell(row, c, ' ', colour_background);
    t.extent[run] = static_cast<uint8_t>(std::min(std::max(from, end), screen_width));
}

text_place here(const flow& f) {
    if (f.run == no_run) return place_of(f.t.full_row, f.t.full_col, no_run);
    return place_of(run_row(f.run), f.col, f.run);
}

// Moves the flow to `run` with index `i` as its first character, passing over a run B that
// its run A left no room in; past the last run the flow is full.
void enter_run(flow& f, int run, int i) {
    while (run != no_run) {
        run_entry& e = f.t.runs[run / 2];
        if (run % 2 == 0) {
            e.a_over = 0;
            e.hyphen = 0;
            break;
        }
        e.b_over = 0;
        if (run_effective_end(run) > run_col(run)) break;
        fill_tail(f.t, run, run_col(run));
        run = next_run(run);
    }
    f.run = run;
    f.run_first = i;
    f.stuck_first = -1;
    if (run != no_run) f.col = run_col(run);
}

// Leaves the current run at the flow's position for the next one.
void advance_run(flow& f, int i) {
    f.t.full_row = static_cast<uint8_t>(run_row(f.run));
    f.t.full_col = static_cast<uint8_t>(std::min(f.col, last_col));
    enter_run(f, next_run(f.run), i);
}

// Picks the flow up at index `s`, whose cell an earlier flow recorded.
void resume(flow& f, int s) {
    text_editor_state& t = f.t;
    const text_place p = t.place[s];
    f.run = p.run;
    f.col = p.col;
    if (f.run == no_run) return;
    f.run_first = s;
    while (f.run_first > 0 && t.place[f.run_first - 1].run == f.run) --f.run_first;
    run_entry& e = t.runs[f.run / 2];
    if (f.run % 2 == 0) {
        e.a_over = static_cast<int16_t>(std::max(0, f.col - run_nominal_end(f.run)));
        e.hyphen = 0;
        return;
    }
    int eff = run_effective_end(f.run);
    for (int j = f.run_first; j < s; ++j) {
        if (t.place[j].col >= eff) {
            f.stuck_first = j;
            break;
        }
    }
    e.b_over = static_cast<int16_t>(std::max(0, f.col - eff));
}

void draw(flow& f, int i, int colour) {
    int row = run_row(f.run);
    put_cell(row, f.col, f.t.line[i], colour);
    f.t.place[i] = place_of(row, f.col, f.run);
    ++f.col;
    grow_extent(f.t, f.run, f.col);
}

int text_colour(const text_editor_state& t, int i) {
    return i == t.scrap_mark[0] || i == t.scrap_mark[1] ? colour_highlight : colour_value;
}

// Run A is closed after the character before `i`: with a drawn hyphen when a word is broken,
// the rest of its earlier extent blanked, its overflow noted; the flow goes on in run B.
void close_a(flow& f, bool hyphen, int i) {
    text_editor_state& t = f.t;
    run_entry& e = t.runs[f.run / 2];
    int row = run_row(f.run);
    e.a_over = static_cast<int16_t>(f.col - run_nominal_end(f.run));
    e.a_over_kept = e.a_over;
    if (hyphen) {
        put_cell(row, f.col, '-', colour_input);
        e.hyphen = 1;
        ++f.col;
        grow_extent(t, f.run, f.col);
    }
    for (int c = f.col; c < t.extent[f.run]; ++c) put_cell(row, c, ' ', colour_background);
    t.extent[f.run] = static_cast<uint8_t>(std::min(f.col, screen_width));
    advance_run(f, i);
}

// The index after the last space or hyphen among the `look_back` characters before
// `origin` (none above `hi`, none before the run's first), or -1.
int find_break(const flow& f, int origin, int hi) {
    int lo = std::max(origin - look_back, f.run_first);
    for (int j = std::min(origin - 1, hi); j >= lo; --j)
        if (is_break(f.t.line[j])) return j + 1;
    return -1;
}

// Ends run B before index `k` (drawn in this run, or the next index `i` to draw): its cells
// from there on become free again, and `k` starts the next run.
void wrap_at(flow& f, int k, int i) {
    text_editor_state& t = f.t;
    int from = k < i ? t.place[k].col : f.col;
    t.runs[f.run / 2].b_over = static_cast<int16_t>(std::max(0, from - run_effective_end(f.run)));
    fill_tail(t, f.run, from);
    advance_run(f, k);
}

// One character of run B; answers the next index to draw.
int step_b(flow& f, int i) {
    text_editor_state& t = f.t;
    const int eff = run_effective_end(f.run);
    if (f.col < eff) {
        draw(f, i, text_colour(t, i));
        return i + 1;
    }
    if (is_last_run(f.run)) { // the field is full: nothing further is shown
        fill_tail(t, f.run, f.col);
        t.full_row = static_cast<uint8_t>(run_row(f.run));
        t.full_col = static_cast<uint8_t>(std::min(f.col, last_col));
        f.run = no_run;
        return i;
    }
    run_entry& e = t.runs[f.run / 2];
    // On the row being typed on, a word that crosses the end is wrapped only once its end is
    // drawn, so that the ten characters looked back over are the word's last ones.
    const bool typing_row =
        f.kind == redisplay_kind::interruptible && run_row(f.run) == f.start_row && i != f.typed;
    const char ch = t.line[i];
    if (!is_break(ch)) {
        if (typing_row && f.col < run_limit(f.run)) {
            if (f.stuck_first < 0) f.stuck_first = i;
            draw(f, i, colour_message);
            e.b_over = static_cast<int16_t>(f.col - eff);
            return i + 1;
        }
        int origin = i + 1;
        if (typing_row) { // at the limit column: the word up to its end counts
            origin = i;
            while (origin < f.len && t.line[origin] != ' ') ++origin;
        }
        int k = find_break(f, origin, i - 1);
        if (k < 0) k = f.stuck_first >= 0 ? f.stuck_first : i; // broken at the row's end
        wrap_at(f, k, i);
        return k;
    }
    if (f.stuck_first < 0) { // the row's last word fits: the break stays past the end
        draw(f, i, colour_message);
        e.b_over = static_cast<int16_t>(f.col - eff);
        fill_tail(t, f.run, f.col);
        advance_run(f, i + 1);
        return i + 1;
    }
    int k = find_break(f, i, i - 1); // the word that stuck out ends here
    if (k < 0) k = f.stuck_first;
    wrap_at(f, k, i);
    return k;
}

// One character of run A; answers the next index to draw.
int step_a(flow& f, int i) {
    const char ch = f.t.line[i];
    draw(f, i, text_colour(f.t, i));
    const int end = run_nominal_end(f.run);
    if (f.col >= end) {
        if (is_break(ch)) {
            close_a(f, false, i + 1);
        } else if (f.col >= run_limit(f.run)) {
            close_a(f, true, i + 1);
        } else {
            f.t.runs[f.run / 2].a_over = static_cast<int16_t>(f.col - end);
        }
    }
    return i + 1;
}

// After the text: the rest of the current run and every later run are free cells.
void clear_rest(flow& f) {
    text_editor_state& t = f.t;
    fill_tail(t, f.run, f.col);
    for (int r = next_run(f.run); r != no_run; r = next_run(r)) {
        run_entry& e = t.runs[r / 2];
        if (r % 2 == 0) {
            e.a_over = 0;
            e.hyphen = 0;
        } else {
            e.b_over = 0;
        }
        fill_tail(t, r, run_col(r));
    }
}

bool run_flow(int from, redisplay_kind kind, int typed) {
    text_editor_state& t = text_editor();
    flow f{t, kind, typed, static_cast<int>(std::strlen(t.line)), -1};
    resume(f, from);
    if (f.run != no_run) f.start_row = run_row(f.run);
    int i = from;
    int drawn = 0;
    while (i < f.len && f.run != no_run) {
        if (kind == redisplay_kind::interruptible && i > t.cursor &&
            ++drawn % interrupt_interval == 0 && key_waiting()) {
            t.place[i] = here(f);
            t.placed = i;
            t.complete = false;
            return false;
        }
        i = f.run % 2 ? step_b(f, i) : step_a(f, i);
    }
    if (f.run == no_run) {
        for (int j = i; j <= f.len; ++j) t.place[j] = here(f);
        t.complete = true;
    } else {
        t.place[f.len] = here(f);
        // A word left sticking out on the typing row is wrapped when the display completes.
        t.complete = f.stuck_first < 0;
        clear_rest(f);
    }
    t.placed = f.len;
    return t.complete;
}

} // namespace

bool redisplay_from(int from, redisplay_kind kind, int typed) {
    text_editor_state& t = text_editor();
    from = std::clamp(from, 0, t.placed);
    if (t.saved_count < saved_cursor_depth) {
        int first = 0, last = 0;
        plat::bios_get_cursor_shape(first, last);
        t.saved[t.saved_count++] = {static_cast<int16_t>(t.cursor), static_cast<uint8_t>(first),
                                    static_cast<uint8_t>(last)};
        set_cursor_shape(15, 0); // hidden while the field is drawn
        run_flow(from, kind, typed);
        const saved_cursor s = t.saved[--t.saved_count];
        set_cursor_shape(s.first, s.last);
    } else {
        run_flow(from, kind, typed);
    }
    place_cursor();
    return t.complete;
}

bool redisplay(redisplay_kind kind) {
    return redisplay_from(text_editor().cursor, kind);
}

void complete_display() {
    if (!text_editor().complete) redisplay(redisplay_kind::complete);
}

void full_redraw() {
    redisplay_from(0, redisplay_kind::complete);
}

int settled_shown_end() {
    text_editor_state& t = text_editor();
    // The flow keeps its cells and the runs' overflows in the state: measure, then put back.
    struct kept {
        run_entry runs[run_table_size];
        uint8_t extent[run_count];
        text_place place[line_buffer_size + 1];
        int placed;
        uint8_t full_row, full_col;
        bool complete;
    } k;
    auto copy_flow = [](auto& to, const auto& from) {
        std::memcpy(to.runs, from.runs, sizeof to.runs);
        std::memcpy(to.extent, from.extent, sizeof to.extent);
        std::memcpy(to.place, from.place, sizeof to.place);
        to.placed = from.placed;
        to.full_row = from.full_row;
        to.full_col = from.full_col;
        to.complete = from.complete;
    };
    copy_flow(k, t);
    t.measuring = true;
    run_flow(0, redisplay_kind::complete, -1);
    t.measuring = false;
    const int end = shown_end();
    copy_flow(t, k);
    return end;
}

int shown_end() {
    const text_editor_state& t = text_editor();
    int j = t.placed;
    while (j > 0 && t.place[j - 1].run == no_run) --j;
    return j;
}

void place_cursor() {
    text_editor_state& t = text_editor();
    t.cursor = std::clamp(t.cursor, 0, t.placed);
    const text_place p = t.place[t.cursor];
    if (p.run != no_run) {
        t.entry = p.run / 2;
        t.part = p.run % 2;
    }
    t.cursor_row = p.row;
    t.cursor_col = static_cast<uint8_t>(std::min<int>(p.col, last_col));
    set_cursor(t.cursor_row, t.cursor_col);
}
