// qshel, the stand-in for the menu shell: its command line, the session it sets up (private
// folder, session file, launcher block, environment) and the run of the program chain.
#pragma once
#include <string>

namespace shell {

inline constexpr int exit_stalled = 99; // the key script ran out
inline constexpr int exit_qshel = 125;  // qshel itself could not start the session

struct qshel_options {
    std::string config;      // --config FILE
    std::string keys;        // --keys SCRIPT
    std::string snapshots;   // --snapshots DIR
    std::string demo;        // --demo DIR
    std::string demo_source; // --demo-source DIR
    std::string command;     // the DOS command line (the words after the options)
    bool help = false;
    bool version = false;
};

// Reads qshel's arguments. Options come first; the first other word starts the command line,
// whose words are joined with blanks. Answers false and fills `error`.
bool parse_options(int argc, const char* const* argv, qshel_options& o, std::string& error);

// The whole of qshel; answers the exit code (or ends the process through the personality).
int qshel_main(int argc, const char* const* argv);

} // namespace shell
