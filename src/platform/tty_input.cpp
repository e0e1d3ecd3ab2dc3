// The terminal key source: poll() and read() on the terminal's descriptor, the Esc delay
// measured from the last read, and the decoded keys handed out as BIOS keystrokes.
#include "platform/tty_input.h"

#include "platform/bios_keys.h"
#include "platform/session.h"
#include "platform/video.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace plat {

using clock_type = std::chrono::steady_clock;

tty_key_source::tty_key_source(int fd, decoder_options opts, bool (*hidden)())
    : fd_(fd), hidden_(hidden), decoder_(opts) {}

bool tty_key_source::deliverable() {
    if (!hidden_ || !hidden_()) return true;
    uint16_t dropped = 0;
    decoder_.next_key(dropped);
    ring_bell();
    flush_display();
    return false;
}

bool tty_key_source::pump(int timeout_ms) {
    const auto start = clock_type::now();
    while (!decoder_.has_key()) {
        const auto now = clock_type::now();
        // Time left of the caller's wait (-1: none), and until held bytes count as a lone Esc.
        long caller_left = -1;
        if (timeout_ms >= 0) {
            auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
            caller_left = std::max(0L, timeout_ms - static_cast<long>(spent.count()));
        }
        long held_left = -1;
        if (int held = decoder_.timeout_ms(); held > 0) {
            auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_read_);
            held_left = held - static_cast<long>(since.count());
            if (held_left <= 0 || ended_) {
                decoder_.timeout_expired();
                continue;
            }
        }
        if (ended_) return false;
        long wait_ms = caller_left;
        if (held_left >= 0) wait_ms = wait_ms < 0 ? held_left : std::min(wait_ms, held_left);
        pollfd p{fd_, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(wait_ms));
        if (r < 0) {
            if (errno != EINTR) {
                ended_ = true;
                continue;
            }
            flush_display(); // a signal (a resize) may have asked for a repaint
            continue;
        }
        if (r == 0) {
            if (held_left >= 0 && wait_ms == held_left) continue; // the Esc delay ran out
            return false;                                         // the caller's wait ran out
        }
        char buf[256];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            const auto at = clock_type::now();
            // Bytes that come after the delay do not continue what was held.
            if (int held = decoder_.timeout_ms();
                held > 0 && at - last_read_ >= std::chrono::milliseconds(held))
                decoder_.timeout_expired();
            last_read_ = at;
            decoder_.feed(std::string_view(buf, static_cast<size_t>(n)));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            ended_ = true;
        }
    }
    return true;
}

bool tty_key_source::waiting() {
    while (pump(0))
        if (deliverable()) return true;
    return false;
}

uint16_t tty_key_source::read() {
    for (;;) {
        if (!pump(-1)) {
            // No terminal to read from any more: end as a hang-up would.
            raise(SIGHUP);
            exit_process(1);
        }
        if (deliverable()) break;
    }
    uint16_t key = 0;
    decoder_.next_key(key);
    return keys::bios_word(key);
}

bool tty_key_source::wait(int timeout_ms) {
    const auto end = clock_type::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock_type::now());
        if (!pump(static_cast<int>(std::max<long>(0, left.count())))) return false;
        if (deliverable()) return true;
    }
}

} // namespace plat
