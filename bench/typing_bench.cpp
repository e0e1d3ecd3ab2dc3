// Typing into a long TEXT field (C-2-6, insert mode): the bytes the renderer sends to the
// terminal and the CPU time per character typed at the end of the text, and in the middle
// of a text that wraps over all five rows, for the terminals of bench_terminal.h.
#include "bench_terminal.h"
#include "common/shell_interface.h"
#include "form/form_tables.h"
#include "form/lookups.h"
#include "platform/launcher.h"
#include "platform/renderer.h"
#include "platform/session.h"
#include "platform/video.h"
#include "text/edit_text.h"
#include "text/text_buffer.h"
#include "text/text_flow.h"
#include "text/text_runs.h"
#include "text/text_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const sentence =
    "The framing is complete except for the rear porch, which waits on a revised drawing "
    "from the builder; the electrical rough-in passed its inspection on the second visit. ";

const char* const long_text =
    "Significant changes: the garage was moved to the north side of the lot, the kitchen "
    "window is now a sliding door, and the basement was finished with one bedroom.";

// The demo's colour table, the editor on C-2-6, a renderer that has shown the first frame.
struct typing_setup {
    bench::demo_block block;
    plat::renderer r;
    std::string out;

    explicit typing_setup(long terminal) : r(bench::caps_of(terminal)) {
        reset_form();
        reset_text_editor();
        int screen = 0;
        const field_def* f = find_field("C-2-6", &screen);
        SCREEN_CONVERT(screen_table()[screen].layouts[f->link]);
    }

    // Bytes that bring the terminal up to date with the screen.
    size_t frame() {
        int row = 0, col = 0, first = 0, last = 0;
        plat::bios_get_cursor(row, col);
        plat::bios_get_cursor_shape(first, last);
        out.clear();
        r.render({plat::video_memory(), row, col, first, last, false}, out);
        bench::dump(out);
        return out.size();
    }
    void load(const char* text, int cursor) {
        INIT_TEXT(text);
        text_editor().cursor = cursor;
        place_cursor();
        frame();
    }
};

int changed_cells(const uint8_t* before) {
    const uint8_t* now = plat::video_memory();
    int n = 0;
    for (int i = 0; i < plat::video_bytes; i += 2)
        n += before[i] != now[i] || before[i + 1] != now[i + 1];
    return n;
}

constexpr int counted_chars = 4000; // typed once, untimed, for the byte and cell counts

// The next character of the sentence typed at the end of the text; the field is emptied
// again when the text reaches 190 characters (nearly full).
struct at_end {
    typing_setup& s;
    size_t k = 0;
    bool needs_reset() const { return std::strlen(text_editor().line) >= 190; }
    void reset() {
        s.load(nullptr, 0);
        k = 0;
    }
    void type() {
        edit_text_key(static_cast<uint8_t>(sentence[k++ % std::strlen(sentence)]), false);
    }
};

// The next character typed at index 45 (the second row) of a text that fills the field;
// the text is loaded again every 30 characters.
struct in_middle {
    typing_setup& s;
    size_t k = 0;
    static constexpr int middle = 45;
    bool needs_reset() const { return k % 30 == 29; }
    void reset() {
        s.load(long_text, middle);
        ++k;
    }
    void type() {
        edit_text_key(static_cast<uint8_t>(sentence[k++ % std::strlen(sentence)]), false);
    }
};

template <class typist> void timed_loop(benchmark::State& state, typist& t) {
    for (auto _ : state) {
        if (t.needs_reset()) {
            state.PauseTiming();
            t.reset();
            state.ResumeTiming();
        }
        t.type();
        benchmark::DoNotOptimize(t.s.frame());
    }
}

// Typing at the end of the text, from an empty field: most characters land in a free cell
// of their row (the bytes of those frames); a word that crosses a row's end moves down (the
// bytes of those frames against the cells that changed).
void BM_TypeAtEnd(benchmark::State& state) {
    typing_setup s(state.range(0));
    at_end t{s};
    t.reset();
    double plain = 0, plain_frames = 0, plain_max = 0, wrap = 0, wrap_cells = 0, wraps = 0;
    double moved = 0, moved_cells = 0, moves = 0; // row changes that carried a word down
    static uint8_t before[plat::video_bytes];
    double cpu = 0;
    for (int i = 0; i < counted_chars; ++i) {
        if (t.needs_reset()) t.reset();
        // The first character of an empty field also changes the colour from the underscores'.
        const bool first = t.k == 0;
        const int row = text_editor().cursor_row;
        std::memcpy(before, plat::video_memory(), sizeof before);
        const double start = bench::cpu_now();
        t.type();
        const double bytes = static_cast<double>(s.frame());
        cpu += bench::cpu_now() - start;
        if (first) continue;
        if (text_editor().cursor_row == row) {
            plain += bytes;
            plain_max = std::max(plain_max, bytes);
            ++plain_frames;
        } else {
            const int cells = changed_cells(before);
            wrap += bytes;
            wrap_cells += cells;
            ++wraps;
            if (cells > 1) {
                moved += bytes;
                moved_cells += cells;
                ++moves;
            }
        }
    }
    t.reset();
    timed_loop(state, t);
    state.counters["bytes_per_char"] = plain / std::max(1.0, plain_frames);
    state.counters["cpu_us_per_char"] = cpu * 1e6 / counted_chars;
    state.counters["bytes_max"] = plain_max;
    state.counters["wrap_bytes"] = wrap / std::max(1.0, wraps);
    state.counters["wrap_cells"] = wrap_cells / std::max(1.0, wraps);
    state.counters["word_wrap_bytes"] = moved / std::max(1.0, moves);
    state.counters["word_wrap_cells"] = moved_cells / std::max(1.0, moves);
    state.SetLabel(bench::terminals[state.range(0)]);
}

// Typing a sentence into the middle of a text that fills the field: every character pushes
// the rest of the text along, over the rows below.
void BM_TypeInMiddle(benchmark::State& state) {
    typing_setup s(state.range(0));
    in_middle t{s};
    t.reset();
    double bytes = 0, cells = 0, frames = 0, cpu = 0;
    static uint8_t before[plat::video_bytes];
    for (int i = 0; i < counted_chars; ++i) {
        if (t.needs_reset()) t.reset();
        std::memcpy(before, plat::video_memory(), sizeof before);
        const double start = bench::cpu_now();
        t.type();
        bytes += static_cast<double>(s.frame());
        cpu += bench::cpu_now() - start;
        cells += changed_cells(before);
        ++frames;
    }
    t.reset();
    timed_loop(state, t);
    state.counters["bytes_per_char"] = bytes / frames;
    state.counters["cpu_us_per_char"] = cpu * 1e6 / frames;
    state.counters["cells_per_char"] = cells / frames;
    state.SetLabel(bench::terminals[state.range(0)]);
}

BENCHMARK(BM_TypeAtEnd)->DenseRange(0, 2);
BENCHMARK(BM_TypeInMiddle)->DenseRange(0, 2);

} // namespace
