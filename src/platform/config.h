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
    std::string name;               // "PRN", "LPT1", ...
    bool command = false;           // false: host file, appended to; true: host command's input
    std::string target;             // the file's absolute path, or the command's words joined
    std::vector<std::string> words; // the command's words (command only)
};
// A line the personality does not interpret (launcher settings, environment, tests): its
// keyword, its words (quotes removed) and its line number, for qshel.
struct config_setting {
    std::string keyword;
    std::vector<std::string> words;
    int line = 0;
};

struct shell_config {
    std::string path; // the file read
    std::vector<config_drive> drives;
    std::vector<config_device> devices;
    std::string current;     // start directory, "C:\KVT\"
    bool esc_digits = false; // Esc then a digit types F1-F10
    // Tests: drives that report at most so many free bytes (letter, bytes).
    std::vector<std::pair<char, long>> free_space_limits;
    // Everything else, in file order, for qshel.
    std::vector<config_setting> settings;
};

// Reads a configuration file. Relative host folders are taken from the file's folder.
// Answers false and fills `error` ("file:line: what") on failure.
bool read_config(const std::string& path, shell_config& cfg, std::string& error);

// Applies the drive and device maps and options to this process's personality. The
// current drive and directories are left alone: they belong to the session.
void apply_config(const shell_config& cfg);

// Makes the configuration's start directory the current drive and directory (qshel, once
// at the start of a session). Answers 0 or a DOS error.
int apply_start_directory(const shell_config& cfg);

// The configuration applied last (qshel's, or the one init() read), or an empty one.
const shell_config& active_config();

} // namespace plat
