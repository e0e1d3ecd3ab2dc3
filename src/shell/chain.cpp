// The program chain: each command is split into words, its program found and run, and the
// next-command area read back; the area is emptied before every program so that a program
// which writes nothing ends the session, unless the print program chained to it.
#include "shell/chain.h"

#include "common/shell_interface.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace shell {
namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string failure_text(int err, const std::string& name) {
    if (err == 2 || err == 3) return "Bad command or file name: " + name;
    return "Cannot execute " + name;
}

// Whether `line` starts the print program (the file name of program entry 2): a print run
// that chained out to another program and is to be resumed after it.
bool resumes_print(const uint8_t* block, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    char name[ls::program_name_size + 1];
    settings_text(block + block_settings,
                  ls::program_entry + 2 * ls::program_entry_size + ls::program_name,
                  ls::program_name_size, name, sizeof name);
    const std::string& w = words[0];
    size_t cut = w.find_last_of("\\:");
    return name[0] && upper(w.substr(cut == std::string::npos ? 0 : cut + 1)) == upper(name);
}

} // namespace

bool is_selector_name(const std::string& word) {
    std::string w = upper(word);
    return w == "FS.EXE" || w == "FS" || w == "PRELUDE.EXE" || w == "PRELUDE";
}

std::string read_command_area(const uint8_t* block, int area) {
    const char* text = reinterpret_cast<const char*>(block + area);
    return std::string(text, strnlen(text, command_area_size));
}

void write_command_area(uint8_t* block, int area, const std::string& text) {
    size_t n = std::min(text.size(), static_cast<size_t>(command_max));
    std::memcpy(block + area, text.data(), n);
    block[area + n] = 0;
    block[area + n + 1] = 0;
}

chain_result run_chain(uint8_t* block, const std::string& first, const chain_services& s) {
    chain_result r;
    std::string line = first;
    bool replaced = false; // the return command already stands in for a failed command
    bool called = false;   // the program that named this one wrote a new return command too
    for (;;) {
        std::vector<std::string> words = s.split(line);
        if (words.empty()) break;
        std::memset(block + block_next_command, 0, command_area_size);
        const std::string back_before = read_command_area(block, block_return_command);
        const std::string& name = words[0];
        int code = 0;
        int err = 0;
        if (is_selector_name(name)) {
            code = s.selector(block);
        } else {
            std::string host;
            err = s.find(name, host);
            if (!err) err = s.exec(name, {words.begin() + 1, words.end()}, code);
        }
        if (err) {
            s.console(failure_text(err, name));
            if (s.pause) s.pause(); // before the return command draws over it
            std::string back = read_command_area(block, block_return_command);
            if (replaced || s.split(back).empty()) break;
            replaced = true;
            called = false;
            line = back;
            continue;
        }
        r.exit_code = code;
        ++r.programs;
        replaced = false;
        if (s.stalled()) {
            r.stalled = true;
            break;
        }
        const std::string back = read_command_area(block, block_return_command);
        const std::string next = read_command_area(block, block_next_command);
        bool leaves_none = s.split(next).empty();
        // A program that knows nothing of the block (one the print program chains to) leaves
        // no next command: the return command the print program wrote resumes its run.
        if (leaves_none && called && resumes_print(block, s.split(back))) {
            called = false;
            line = back;
            continue;
        }
        called = back != back_before && !leaves_none;
        line = next;
    }
    return r;
}

} // namespace shell
