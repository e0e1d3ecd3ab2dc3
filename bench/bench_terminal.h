// For the benchmarks: the demo's colour table in a launcher block, the capabilities of a
// named terminal, and a typist that brings a renderer up to date before every key it hands
// over, keeping the bytes of each frame and the CPU time the program took between keys.
#pragma once
#include "common/shell_interface.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/renderer.h"
#include "platform/session.h"
#include "platform/terminal.h"
#include "platform/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The terminals the byte counts are given for (their terminfo descriptions).
inline const char* const terminals[] = {"xterm-256color", "tmux-256color", "screen"};

inline plat::term_caps caps_of(long which) {
    return plat::load_term_caps(terminals[which], true);
}

// A launcher block with the demo setup's colour table and insert mode; installed while it
// lives.
struct demo_block {
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    demo_block() {
        plat::reset_private_session();
        reset_shell_interface();
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        const uint8_t colours[16] = {0x1E, 0x17, 0x30, 0x1F, 0x13, 0x3F, 0x1B, 0x1F,
                                     0x0F, 0x70, 0x4F, 0x1F, 0x1A, 0x1A, 0x07, 0x1A};
        std::memcpy(&block[block_settings + ls::colour_table], colours, sizeof colours);
        block[block_settings + ls::insert_mode] = 1;
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
    }
    ~demo_block() { plat::set_launcher_block_for_test(nullptr); }
    demo_block(const demo_block&) = delete;
    demo_block& operator=(const demo_block&) = delete;
};

// With BENCH_DUMP set, each frame on standard error (escape as \E, controls as ^X).
inline void dump(const std::string& out) {
    if (!std::getenv("BENCH_DUMP")) return;
    std::string shown;
    for (unsigned char c : out)
        shown += c == 27  ? std::string("\\E")
                 : c < 32 ? "^" + std::string(1, static_cast<char>(c + 64))
                          : std::string(1, static_cast<char>(c));
    std::fprintf(stderr, "%zu: %s\n", out.size(), shown.c_str());
}

inline double cpu_now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Serves `keys` in order, then Esc; before each key it renders the screen as the display
// would before waiting, so frame[i] is the bytes that key i-1 cost (frame[0] the first
// screen), and cpu[i] the CPU time from handing over key i-1 to its frame being sent.
struct typist : plat::key_source {
    std::vector<uint16_t> keys;
    size_t next = 0;
    plat::renderer r;
    std::string out;
    std::vector<size_t> frame;
    std::vector<double> cpu;
    std::vector<int> tag; // what `tagger` said at each frame (the editor's line, say)
    std::function<int()> tagger;
    double handed = 0;

    explicit typist(plat::term_caps caps) : r(std::move(caps)) { plat::set_key_source(this); }
    ~typist() override { plat::set_key_source(nullptr); }
    typist(const typist&) = delete;
    typist& operator=(const typist&) = delete;

    size_t render() {
        int row = 0, col = 0, first = 0, last = 0;
        plat::bios_get_cursor(row, col);
        plat::bios_get_cursor_shape(first, last);
        out.clear();
        r.render({plat::video_memory(), row, col, first, last, false}, out);
        return out.size();
    }
    bool waiting() override { return false; }
    bool wait(int) override { return true; }
    uint16_t read() override {
        frame.push_back(render());
        dump(out);
        const double now = cpu_now();
        cpu.push_back(now - handed);
        tag.push_back(tagger ? tagger() : 0);
        handed = cpu_now();
        return next < keys.size() ? keys[next++] : 27;
    }
    void type(const std::string& text) {
        for (char c : text) keys.push_back(static_cast<uint8_t>(c));
    }
};

} // namespace bench
