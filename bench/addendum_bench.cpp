// Typing in the addendum editor, the bytes the renderer sends to the terminal and the CPU
// time per key, for the terminals of bench_terminal.h: 3,000 characters typed at the end of
// the lines (word wrap making new lines), characters typed into the middle of a paragraph,
// and Enter making a new line in the middle of the window and at its bottom row.
#include "addendum/addendum_editor.h"
#include "addendum/addendum_window.h"
#include "bench_terminal.h"
#include "common/keys.h"
#include "form/line_pool.h"
#include "text/text_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int section = 5;

const char* const sentence =
    "The framing is complete except for the rear porch, which waits on a revised drawing "
    "from the builder; the electrical rough-in passed its inspection on the second visit. ";

// The section made of `lines`, one paragraph; answers the line numbers.
std::vector<int16_t> build(const std::vector<std::string>& lines) {
    create_pool();
    std::vector<int16_t> numbers;
    for (const std::string& text : lines) {
        const int16_t n = alloc_line();
        line_record& r = *pool_line(n);
        std::snprintf(r.text, sizeof r.text, "%s", text.c_str());
        r.flags = 0;
        r.prev = numbers.empty() ? no_line : numbers.back();
        if (numbers.empty())
            pool().head[section] = n;
        else
            pool_line(numbers.back())->next = n;
        numbers.push_back(n);
    }
    pool_line(numbers.back())->flags = line_para_end;
    return numbers;
}

// Lines of the sentence's words, each short of the wrap width.
std::vector<std::string> paragraph(int count) {
    std::vector<std::string> lines;
    std::string words = sentence;
    words += words;
    words += words;
    size_t pos = 0;
    for (int i = 0; i < count && pos < words.size(); ++i) {
        size_t end = std::min(words.size() - 1, pos + 70);
        while (end > pos && words[end] != ' ') --end;
        lines.push_back(words.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

// Runs the editor on the section from line `start` (an index) at column `col` with the
// typist's keys, then Esc.
void edit(bench::typist& t, const std::vector<int16_t>& lines, size_t start, int col) {
    reset_addendum_editor();
    reset_text_editor();
    draw_addendum_window();
    t.r.invalidate();
    t.tagger = [] { return static_cast<int>(pool().free_count); };
    char work[80];
    edit_section(section, lines[start], col, work);
}

struct figures {
    double bytes = 0, cpu = 0, count = 0;
    void add(size_t b, double c) {
        bytes += static_cast<double>(b);
        cpu += c;
        ++count;
    }
    double bytes_each() const { return count ? bytes / count : 0; }
    double cpu_us_each() const { return count ? cpu * 1e6 / count : 0; }
};

// 3,000 characters typed at the end of the section's last line: most land at the end of
// their line; every 70 or so a word wraps onto a new line.
void BM_AddendumTypeAtLineEnds(benchmark::State& state) {
    bench::demo_block block;
    figures all, plain, wraps;
    for (auto _ : state) {
        auto lines = build({""});
        bench::typist t(bench::caps_of(state.range(0)));
        const std::string text = [] {
            std::string s;
            while (s.size() < 3000) s += sentence;
            return s.substr(0, 3000);
        }();
        t.type(text);
        edit(t, lines, 0, 0);
        // frame[i] is key i-1's; the last is Esc's.
        for (size_t i = 2; i + 1 < t.frame.size(); ++i) {
            all.add(t.frame[i], t.cpu[i]);
            (t.tag[i] == t.tag[i - 1] ? plain : wraps).add(t.frame[i], t.cpu[i]);
        }
    }
    state.counters["bytes_per_char"] = all.bytes_each();
    state.counters["cpu_us_per_char"] = all.cpu_us_each();
    state.counters["plain_bytes"] = plain.bytes_each();
    state.counters["new_line_bytes"] = wraps.bytes_each();
    state.counters["new_lines"] = wraps.count / static_cast<double>(state.iterations());
    state.SetLabel(bench::terminals[state.range(0)]);
}

// Characters typed at column 30 of the second line of an eight-line paragraph: the rest of
// the line moves right and, past the wrap width, words flow on into the lines below. The
// paragraph is built again every 40 characters.
void BM_AddendumTypeInParagraph(benchmark::State& state) {
    bench::demo_block block;
    figures all;
    for (auto _ : state) {
        for (int round = 0; round < 20; ++round) {
            auto lines = build(paragraph(8));
            bench::typist t(bench::caps_of(state.range(0)));
            t.type(std::string(sentence).substr(static_cast<size_t>(round), 40));
            edit(t, lines, 1, 30);
            for (size_t i = 2; i + 1 < t.frame.size(); ++i) all.add(t.frame[i], t.cpu[i]);
        }
    }
    state.counters["bytes_per_char"] = all.bytes_each();
    state.counters["cpu_us_per_char"] = all.cpu_us_each();
    state.SetLabel(bench::terminals[state.range(0)]);
}

// Enter at the end of a line on the third text row (the rows below move down), twenty
// times with Up and End in between; and Enter at the end of the last line on the bottom
// row (the window moves up), twenty times.
void BM_AddendumNewLine(benchmark::State& state) {
    bench::demo_block block;
    figures middle, bottom;
    for (auto _ : state) {
        {
            auto lines = build(paragraph(12));
            bench::typist t(bench::caps_of(state.range(0)));
            for (int i = 0; i < 20; ++i) t.keys.insert(t.keys.end(), {key_enter, key_up, key_end});
            edit(t, lines, 2, static_cast<int>(std::strlen(pool_line(lines[2])->text)));
            for (size_t i = 1; i + 1 < t.frame.size(); i += 3)
                middle.add(t.frame[i + 1], t.cpu[i + 1]);
        }
        {
            auto lines = build(paragraph(12));
            bench::typist t(bench::caps_of(state.range(0)));
            t.keys.assign(20, key_enter);
            edit(t, lines, 11, static_cast<int>(std::strlen(pool_line(lines[11])->text)));
            for (size_t i = 1; i + 1 < t.frame.size(); ++i) bottom.add(t.frame[i], t.cpu[i]);
        }
    }
    state.counters["middle_bytes"] = middle.bytes_each();
    state.counters["bottom_bytes"] = bottom.bytes_each();
    state.counters["cpu_us_per_line"] =
        (middle.cpu + bottom.cpu) * 1e6 / (middle.count + bottom.count);
    state.SetLabel(bench::terminals[state.range(0)]);
}

BENCHMARK(BM_AddendumTypeAtLineEnds)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddendumTypeInParagraph)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddendumNewLine)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
