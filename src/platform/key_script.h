// Headless runs: the key script that stands in for the keyboard and the snapshots that stand
// in for the terminal. qshel compiles the script once; every program of the chain reads it
// from the position kept in the session region.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct script_entry {
    bool is_snap = false;
    uint16_t key = 0; // the key value (character code, or scan code x 256)
    std::string snap; // snapshot name when is_snap
};

// Parses script text: whitespace-separated tokens, "text" with \" and \\ escapes, key names
// (Enter, F1, S-F1, C-a, A-x, Break, #XXXX, ...) and "@snap NAME". Answers false and fills
// `error` for an unknown token.
bool parse_key_script(const std::string& text, std::vector<script_entry>& out, std::string& error);
// The key value of one key name ("Enter", "C-F5", "#3B00"); -1 when unknown.
long key_value_of_name(const std::string& name);

// Writes the compiled script that programs read through QSHEL_KEYS. The file is text: the line
// "QSHELKEYS 1", then one line an entry, "K XXXX" (a key value in hexadecimal) or "S NAME".
bool write_compiled_script(const std::string& path, const std::vector<script_entry>& entries);
// Reads a compiled script. Answers false and fills `error` ("path:line: what") on failure.
bool read_compiled_script(const std::string& path, std::vector<script_entry>& out,
                          std::string& error);

// Writes DIR/NAME.txt, DIR/NAME.attr and DIR/NAME.cur from the session's screen, cursor and
// bell count, then resets the bell count. Answers false on a write failure.
bool write_snapshot(const std::string& dir, const std::string& name);

} // namespace plat
