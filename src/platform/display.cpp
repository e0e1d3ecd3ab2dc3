// The display of a process: the renderer on the terminal session (or nothing, headless),
// the flush before every wait, full repaints, the bell, and the restore at exit.
#include "platform/cp437.h"
#include "platform/internal.h"
#include "platform/renderer.h"
#include "platform/session.h"
#include "platform/terminal.h"
#include "platform/video.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace plat {
namespace {

struct display_state {
    bool started = false;
    bool exit_hook = false;
    terminal_session term;
    renderer rend;
    int bells = 0;     // bells to ring with the next flush
    std::string frame; // kept between flushes for its capacity
};

display_state& display() {
    static display_state d;
    return d;
}

void stop_at_exit() {
    detail::display_stop();
}

} // namespace

void flush_display() {
    display_state& d = display();
    if (!d.term.is_held()) return; // headless, not a terminal, or lent to another program
    bool resumed = d.term.take_resumed();
    bool resized = d.term.take_resized();
    if (resumed || resized) {
        int rows = 0, cols = 0;
        d.term.size(rows, cols);
        d.rend.resize(rows, cols);
        if (resumed) d.rend.invalidate();
    }
    const session_region& s = session();
    screen_view view{s.video,        s.cursor_row,  s.cursor_col,
                     s.cursor_first, s.cursor_last, s.video_mode == 7};
    d.frame.clear();
    d.rend.render(view, d.frame);
    for (; d.bells > 0; --d.bells) d.frame += d.rend.caps().bel;
    if (!d.frame.empty()) d.term.write_all(d.frame.data(), d.frame.size());
}

void invalidate_display() {
    display().rend.invalidate();
}

void ring_bell() {
    ++session().bells;
    display_state& d = display();
    if (d.term.is_open()) ++d.bells;
}

namespace detail {

void display_start_on(int in_fd, int out_fd, bool shared) {
    display_state& d = display();
    if (d.started) return;
    d.started = true;
    if (!isatty(out_fd)) return;
    term_caps caps = load_term_caps(nullptr, locale_is_utf8());
    if (!d.term.open(in_fd, out_fd, shared, caps)) return;
    // A terminal without colours gets the monochrome adapter.
    if (caps.colors < 8) session().video_mode = 7;
    int rows = 0, cols = 0;
    d.term.size(rows, cols);
    d.rend = renderer(std::move(caps), rows, cols); // shows nothing yet: full repaint first
    d.bells = 0;
    if (!d.exit_hook) {
        d.exit_hook = true;
        std::atexit(stop_at_exit);
    }
}

void display_start(bool headless) {
    if (headless) {
        display().started = true;
        return;
    }
    const char* tty = std::getenv(env_tty);
    display_start_on(STDIN_FILENO, STDOUT_FILENO, tty && std::strcmp(tty, "1") == 0);
}

void display_stop() {
    display_state& d = display();
    if (!d.started) return;
    if (d.term.is_open()) {
        flush_display();
        d.term.close();
    }
    d.started = false;
}

void display_suspend() {
    display_state& d = display();
    if (!d.term.is_open()) return;
    flush_display();
    d.term.suspend();
}

bool display_hidden() {
    flush_display();
    const display_state& d = display();
    return d.term.is_held() && d.rend.too_small();
}

void display_resume() {
    display_state& d = display();
    if (!d.term.is_open()) return;
    d.term.resume();
    d.rend.invalidate();
}

void display_emergency_restore() {
    terminal_emergency_restore();
}

} // namespace detail
} // namespace plat
