// The key source of headless runs: the compiled key script read from the session's position,
// snapshots written at the program's next wait, and the stalled end when the script runs out.
#include "platform/headless_keys.h"

#include "platform/bios_keys.h"
#include "platform/session.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace plat {

headless_key_source::headless_key_source(std::vector<script_entry> entries, std::string snap_dir)
    : entries_(std::move(entries)), snap_dir_(std::move(snap_dir)) {}

void headless_key_source::write_pending_snapshots() {
    uint32_t& pos = session().script_pos;
    while (pos < entries_.size() && entries_[pos].is_snap) {
        if (!snap_dir_.empty() && !write_snapshot(snap_dir_, entries_[pos].snap))
            std::fprintf(stderr, "cannot write snapshot %s in %s\n", entries_[pos].snap.c_str(),
                         snap_dir_.c_str());
        ++pos;
    }
}

bool headless_key_source::waiting() {
    const uint32_t pos = session().script_pos;
    return pos < entries_.size() && !entries_[pos].is_snap;
}

uint16_t headless_key_source::read() {
    write_pending_snapshots();
    uint32_t& pos = session().script_pos;
    if (pos >= entries_.size()) {
        if (!snap_dir_.empty()) write_snapshot(snap_dir_, "stalled");
        session().stalled = 1;
        exit_process(stalled_exit_code);
    }
    return keys::bios_word(entries_[pos++].key);
}

bool headless_key_source::wait(int timeout_ms) {
    write_pending_snapshots();
    if (waiting()) return true;
    // The script is used up: no key can come, so sleeping keeps the answer deterministic and
    // spares a caller that measures its pause by the clock from spinning.
    if (timeout_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
}

} // namespace plat
