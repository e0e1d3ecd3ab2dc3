// The chain of programs of one qshel session: run a command line, then the next command
// that each program leaves in the launcher block, until one leaves none. A command whose
// program cannot be run is reported on the console, left there for the user to read, and
// replaced, once, by the return command. A program the print program chained to (it wrote
// the program as the next command and a return command that starts itself again, the file
// name of program entry 2) is followed by that return command when it leaves no next
// command of its own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shell {

// What the chain needs from the outside; qshel wires it to the personality, tests to fakes.
struct chain_services {
    // Splits a command line into words.
    std::function<std::vector<std::string>(const std::string& line)> split;
    // Finds a program by DOS name; answers 0 or a DOS error.
    std::function<int(const std::string& dos_name, std::string& host_path)> find;
    // Runs a program with the words of its command tail; answers 0 or a DOS error.
    std::function<int(const std::string& dos_name, const std::vector<std::string>& args,
                      int& exit_code)>
        exec;
    // The built-in file selector; it leaves its choice in the block's next-command area.
    std::function<int(uint8_t* block)> selector;
    // Shows a line on the console ("Bad command or file name: X").
    std::function<void(const std::string& text)> console;
    // Leaves what the console shows for the user to read: waits for a key or a few seconds.
    std::function<void()> pause;
    // Whether the last program ended because the key script ran out.
    std::function<bool()> stalled;
};

// qshel's exit code when no program ran at all.
inline constexpr int exit_no_program = 127;

struct chain_result {
    int exit_code = exit_no_program; // the last program's exit code
    bool stalled = false;            // the chain stopped because the key script ran out
    int programs = 0;                // programs run (the selector counts as one)
};

// Whether `word` names the file selector that qshel answers itself ("fs.exe" or
// "prelude.exe", bare, any case).
bool is_selector_name(const std::string& word);

// The text of a command area (block_next_command or block_return_command).
std::string read_command_area(const uint8_t* block, int area);

// Writes a command area: the text (cut to command_max characters), its NUL and one more.
void write_command_area(uint8_t* block, int area, const std::string& text);

// Runs `first` and every next command after it.
chain_result run_chain(uint8_t* block, const std::string& first, const chain_services& s);

} // namespace shell
