// Placeholder program execution: replaced by the real implementation.
#include "platform/process.h"

namespace plat {
std::vector<std::string> split_command_line(const std::string& ) { return {}; }
int find_program(const std::string& , std::string& ) { return 1; }
int dos_exec(const std::string& , const std::vector<std::string>& , int& ) { return 1; }
int dos_command_interpreter(const std::string& , int& ) { return 1; }
const char* dos_getenv(const char* ) { return nullptr; }
dos_time get_time() { return {}; }
dos_date get_date() { return {}; }
} // namespace plat
