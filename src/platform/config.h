// The qshel configuration file: drives, devices, personality options and the launcher
// settings. One parser serves qshel (which builds the launcher block) and every program
// (which takes the drive and device maps from it).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct config_drive {
    char letter = 0;
    std::string host; // absolute host folder
    bool remote = false;
};
struct config_device {
    std::string name;        // "PRN", "LPT1", ...
    bool command = false;    // false: host file, appended to; true: host command's input
    std::string target;
};

struct shell_config {
    std::string path;                   // the file read
    std::vector<config_drive> drives;
    std::vector<config_device> devices;
    std::string current;                // start directory, "C:\KVT\"
    bool esc_digits = false;            // Esc then a digit types F1-F10
    // Everything else, in file order: keyword and the rest of the line, for qshel.
    std::vector<std::pair<std::string, std::string>> settings;
};

// Reads a configuration file. Relative host folders are taken from the file's folder.
// Answers false and fills `error` ("file:line: what") on failure.
bool read_config(const std::string& path, shell_config& cfg, std::string& error);

// Applies the drive and device maps and options to this process's personality.
void apply_config(const shell_config& cfg);

// The configuration applied by init(), or an empty one.
const shell_config& active_config();

} // namespace plat
