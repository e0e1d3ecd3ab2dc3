// The program chain: each command is split into words, its program found and run, and the
// next-command area read back; the area is emptied before every program so that a program
// which writes nothing ends the session.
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
    for (;;) {
        std::vector<std::string> words = s.split(line);
        if (words.empty()) break;
        std::memset(block + block_next_command, 0, command_area_size);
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
        line = read_command_area(block, block_next_command);
    }
    return r;
}

} // namespace shell
