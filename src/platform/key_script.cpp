// Placeholder key script: replaced by the headless key script and snapshots.
#include "platform/key_script.h"

namespace plat {
bool parse_key_script(const std::string&, std::vector<script_entry>&, std::string& error) {
    error = "not implemented";
    return false;
}
long key_value_of_name(const std::string&) { return -1; }
bool write_compiled_script(const std::string&, const std::vector<script_entry>&) { return false; }
bool write_snapshot(const std::string&, const std::string&) { return false; }
} // namespace plat
