// The key source of headless runs: keys from the compiled key script, read from the position
// kept in the session region so that the script runs on across the programs of a chain, with
// the snapshots that the script asks for written when the program next waits for a key.
#pragma once
#include "platform/key_script.h"
#include "platform/keyboard.h"

#include <string>
#include <vector>

namespace plat {

class headless_key_source final : public key_source {
  public:
    // `snap_dir` empty: snapshots are not written.
    headless_key_source(std::vector<script_entry> entries, std::string snap_dir);

    // No key while a snapshot is pending or the script is used up.
    bool waiting() override;
    // Writes the pending snapshots and answers the next key. When the script is used up,
    // writes the snapshot "stalled", marks the session stalled and ends the process with 99.
    uint16_t read() override;
    // Writes the pending snapshots and answers at once when a key is next. With the script
    // used up it answers false after the timeout (no key can come).
    bool wait(int timeout_ms) override;

  private:
    void write_pending_snapshots();

    std::vector<script_entry> entries_;
    std::string snap_dir_;
};

// Exit code of a program that found the script used up.
inline constexpr int stalled_exit_code = 99;

} // namespace plat
