// The terminal key source: reads the terminal's bytes from a file descriptor with poll(),
// feeds them to the key decoder, and hands out BIOS keystrokes. Never spins: every wait is
// a poll() with the time left, and key_waiting only looks. While the screen is hidden (the
// terminal too small to show it), keys are not handed out: each one rings the bell.
#pragma once
#include "platform/key_decoder.h"
#include "platform/keyboard.h"

#include <chrono>

namespace plat {

class tty_key_source final : public key_source {
  public:
    // `hidden` answers whether the screen is hidden from the user now (null: never).
    explicit tty_key_source(int fd, decoder_options opts = {}, bool (*hidden)() = nullptr);

    bool waiting() override;
    // When the terminal has gone (end of input), ends the process as a hang-up does.
    uint16_t read() override;
    bool wait(int timeout_ms) override;

  private:
    // Reads what arrives within `timeout_ms` (-1: no limit) until a key is decoded; answers
    // whether one is ready.
    bool pump(int timeout_ms);
    // A decoded key is ready: answers whether it is for the program; one typed while the
    // screen is hidden is dropped with a bell.
    bool deliverable();

    int fd_;
    bool (*hidden_)();
    key_decoder decoder_;
    std::chrono::steady_clock::time_point last_read_{};
    bool ended_ = false; // end of input or a read error: the terminal is gone
};

} // namespace plat
