// Bytes and CPU time of the renderer on a form-like screen: one typed cell at the cursor,
// one rewritten row, a full repaint, and a flush with nothing to do.
#include "platform/renderer.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace {

using plat::renderer;
using plat::screen_view;
using plat::term_caps;

struct form_screen {
    uint8_t cells[plat::video_bytes];
    int row = 3, col = 32, first = 0, last = 7;

    form_screen() {
        for (int i = 0; i < plat::video_bytes; i += 2) {
            cells[i] = ' ';
            cells[i + 1] = 0x17;
        }
        box(1, 1, 22, 78, 0x1F);
        for (int r = 3; r < 21; r += 2) {
            text(r, 4, "Property address . . . . :", 0x1E);
            for (int c = 32; c < 70; ++c) put(r, c, '_', 0x70);
        }
        for (int c = 0; c < 80; ++c) put(24, c, ' ', 0x70);
        text(24, 1, "F1=Menu  F3=Exit  Alt-A=Addendum  PgDn=Next screen", 0x70);
    }
    void put(int r, int c, uint8_t ch, uint8_t attr) {
        cells[(r * 80 + c) * 2] = ch;
        cells[(r * 80 + c) * 2 + 1] = attr;
    }
    void text(int r, int c, const char* s, uint8_t attr) {
        for (; *s; ++s) put(r, c++, static_cast<uint8_t>(*s), attr);
    }
    void box(int top, int left, int bottom, int right, uint8_t attr) {
        for (int c = left + 1; c < right; ++c) {
            put(top, c, 0xCD, attr);
            put(bottom, c, 0xCD, attr);
        }
        for (int r = top + 1; r < bottom; ++r) {
            put(r, left, 0xBA, attr);
            put(r, right, 0xBA, attr);
        }
        put(top, left, 0xC9, attr);
        put(top, right, 0xBB, attr);
        put(bottom, left, 0xC8, attr);
        put(bottom, right, 0xBC, attr);
    }
    screen_view view() const { return {cells, row, col, first, last, false}; }
};

term_caps caps_named(int which) {
    term_caps t = plat::xterm_caps();
    if (which == 1) { // tmux-256color: no back-colour erase, no smam/rmam
        t.back_colour_erase = false;
        t.smam.clear();
        t.rmam.clear();
        t.colors = 256;
    }
    return t;
}

const char* caps_label(int which) {
    return which == 1 ? "tmux-256color" : "xterm-256color";
}

// One character typed into a field: the cell at the cursor changes, the cursor moves on.
void BM_TypedCell(benchmark::State& state) {
    form_screen s;
    renderer r(caps_named(static_cast<int>(state.range(0))));
    std::string out;
    r.render(s.view(), out);
    size_t frames = 0, bytes = 0, first_bytes = 0;
    for (auto _ : state) {
        s.put(s.row, s.col, static_cast<uint8_t>('a' + frames % 26), 0x70);
        s.col = s.col == 69 ? 32 : s.col + 1; // back to the field's start at its end
        out.clear();
        r.render(s.view(), out);
        if (frames == 0) first_bytes = out.size();
        bytes += out.size();
        ++frames;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(first_bytes);
    state.counters["bytes_avg"] = static_cast<double>(bytes) / static_cast<double>(frames);
    state.SetLabel(caps_label(static_cast<int>(state.range(0))));
}

// A message line rewritten: one whole row of new text in one colour.
void BM_ChangedRow(benchmark::State& state) {
    form_screen s;
    renderer r(caps_named(static_cast<int>(state.range(0))));
    std::string out;
    r.render(s.view(), out);
    const char* lines[2] = {
        "Are these OK <Y/N>? Y                                                          ",
        "Report saved to C:\\DATA\\SMITH.KVT - press any key to continue                  "};
    size_t frames = 0, bytes = 0;
    for (auto _ : state) {
        s.text(23, 0, lines[frames % 2], 0x4E);
        out.clear();
        r.render(s.view(), out);
        bytes += out.size();
        ++frames;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(frames);
    state.SetLabel(caps_label(static_cast<int>(state.range(0))));
}

// The whole screen drawn again (first flush of a process, or after another program drew).
void BM_FullRepaint(benchmark::State& state) {
    form_screen s;
    renderer r(caps_named(static_cast<int>(state.range(0))));
    std::string out;
    size_t bytes = 0;
    for (auto _ : state) {
        r.invalidate();
        out.clear();
        r.render(s.view(), out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(caps_label(static_cast<int>(state.range(0))));
}

// A flush when nothing changed: the comparison of 2000 cells with the shadow.
void BM_IdleFlush(benchmark::State& state) {
    form_screen s;
    renderer r;
    std::string out;
    r.render(s.view(), out);
    for (auto _ : state) {
        out.clear();
        r.render(s.view(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}

BENCHMARK(BM_TypedCell)->Arg(0)->Arg(1);
BENCHMARK(BM_ChangedRow)->Arg(0)->Arg(1);
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1);
BENCHMARK(BM_IdleFlush);

} // namespace
