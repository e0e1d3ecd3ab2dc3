// The terminal key source: reads the terminal's bytes from a file descriptor with poll(),
// feeds them to the key decoder, and hands out BIOS keystrokes. Never spins: every wait is
// a poll() with the time left, and key_waiting only looks.
#pragma once
#include "platform/key_decoder.h"
#include "platform/keyboard.h"

#include <chrono>

namespace plat {

class tty_key_source final : public key_source {
  public:
    explicit tty_key_source(int fd, decoder_options opts = {});

    bool waiting() override;
    // When the terminal has gone (end of input), ends the process as a hang-up does.
    uint16_t read() override;
    bool wait(int timeout_ms) override;

  private:
    // Reads what arrives within `timeout_ms` (-1: no limit) until a key is decoded; answers
    // whether one is ready.
    bool pump(int timeout_ms);

    int fd_;
    key_decoder decoder_;
    std::chrono::steady_clock::time_point last_read_{};
    bool ended_ = false; // end of input or a read error: the terminal is gone
};

} // namespace plat
