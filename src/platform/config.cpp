// Placeholder configuration reader: replaced by the qshel configuration parser.
#include "platform/config.h"

namespace plat {
namespace {
shell_config active;
}
bool read_config(const std::string& path, shell_config& cfg, std::string& error) {
    error = path + ": not implemented";
    return false;
}
void apply_config(const shell_config& cfg) { active = cfg; }
const shell_config& active_config() { return active; }
} // namespace plat
