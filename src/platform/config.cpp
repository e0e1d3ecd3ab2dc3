// The qshel configuration reader: splits the file into words, keeps the drive and device
// maps, the start directory and the personality's options, hands every other line on to
// qshel, and applies the maps to the running process.
#include "platform/config.h"

#include "platform/devices.h"
#include "platform/dos_files.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace plat {
namespace {

namespace fs = std::filesystem;

struct config_module {
    shell_config active;
};

// The static inside the function is built on the first call, so the state exists whenever it is
// first asked for; until a configuration is applied it holds the defaults.
config_module& mod() {
    static config_module m;
    return m;
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 7Fh would give where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Splits one line into words: blanks separate, "..." groups a word (no escapes: the text
// runs to the next quote), a word beginning with # starts a comment. Answers false for an
// unterminated quote.
bool split_words(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Counting the carriage return as a blank lets files with CR LF line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word begins, so a # inside a word, as in a#b, is kept.
        if (c == '#') break;
        std::string word;
        // Quotes may open and close anywhere in a word and only their contents are kept: a"b c"d
        // becomes the one word ab cd, and "" alone gives an empty word.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                size_t end = line.find('"', i + 1);
                if (end == std::string::npos) return false;
                word.append(line, i + 1, end - i - 1);
                i = end + 1;
            } else {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return true;
}

// Relative names count from base, the configuration file's folder, not from the process's current
// directory. The result is tidied as text only, without looking at the disk: ../d under /x/y
// becomes /x/d.
std::string host_from(const fs::path& base, const std::string& name) {
    fs::path p(name);
    if (p.is_relative()) p = base / p;
    return p.lexically_normal().string();
}

// The comparison is exact, so the caller has to pass the name in upper case.
bool is_device(const std::string& name) {
    static const char* const names[] = {"PRN", "LPT1", "LPT2", "LPT3", "AUX", "COM1", "COM2"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

bool is_drive_letter(const std::string& s) {
    return s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0]));
}

// "C:\" or "C:\DIR\SUB\" (the trailing backslash is optional).
bool valid_start_directory(const std::string& s) {
    // Checks the form only; whether the directory exists shows when it is entered.
    return s.size() >= 3 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':' &&
           s[2] == '\\' && s.find('/') == std::string::npos;
}

// Interprets one line's words. Answers an empty text or what is wrong.
std::string take_line(std::vector<std::string>& w, int line, const fs::path& base,
                      shell_config& cfg) {
    // Needs at least one word, which read_config ensures by passing over blank and comment lines.
    std::string key = lower(w[0]);
    if (key == "drive") {
        if (w.size() < 3 || w.size() > 4)
            return "drive wants a letter, a folder and optionally remote";
        if (!is_drive_letter(w[1])) return "bad drive letter '" + w[1] + "'";
        if (w.size() == 4 && lower(w[3]) != "remote") return "unknown drive option '" + w[3] + "'";
        config_drive d;
        // Stored in upper case so that the duplicate check below takes c and C for the same drive.
        d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(w[1][0])));
        for (const auto& other : cfg.drives)
            if (other.letter == d.letter) return std::string("drive ") + d.letter + " given twice";
        d.host = host_from(base, w[2]);
        d.remote = w.size() == 4;
        // With the error code is_directory does not throw; a folder that cannot be examined is
        // reported as not found.
        std::error_code ec;
        if (!fs::is_directory(d.host, ec)) return "folder " + d.host + " not found";
        cfg.drives.push_back(d);
        return {};
    }
    if (key == "device") {
        if (w.size() < 4) return "device wants a name, file or command, and a target";
        config_device d;
        d.name = upper(w[1]);
        if (!is_device(d.name)) return "unknown device '" + w[1] + "'";
        std::string kind = lower(w[2]);
        if (kind == "file") {
            if (w.size() != 4) return "device file wants one host file";
            d.target = host_from(base, w[3]);
        } else if (kind == "command") {
            d.command = true;
            d.words.assign(w.begin() + 3, w.end());
            // The target is the command joined by single blanks, for example lp -s; words keeps
            // the true boundaries, which a quoted word with blanks would lose here, and is what
            // apply_config passes on.
            for (const auto& word : d.words) d.target += (d.target.empty() ? "" : " ") + word;
        } else {
            return "device kind must be file or command, not '" + w[2] + "'";
        }
        for (auto& other : cfg.devices)
            if (other.name == d.name) return "device " + d.name + " given twice";
        cfg.devices.push_back(d);
        return {};
    }
    if (key == "current") {
        if (w.size() != 2 || !valid_start_directory(w[1]))
            return "current wants a directory such as C:\\KVT\\";
        // A later current line replaces an earlier one, whereas a repeated drive or device is an
        // error.
        cfg.current = w[1];
        return {};
    }
    if (key == "esc-digits") {
        // A wrong number of words becomes an empty value, which the next test refuses.
        std::string v = w.size() == 2 ? lower(w[1]) : "";
        if (v != "on" && v != "off") return "esc-digits wants on or off";
        cfg.esc_digits = v == "on";
        return {};
    }
    if (key == "test-free-space") {
        // The empty word needs its own test because a search for non-digits finds nothing in it.
        // At most nine digits keeps the number to 999999999, within even a 32-bit long, so
        // std::stol cannot throw.
        if (w.size() != 3 || !is_drive_letter(w[1]) || w[2].empty() ||
            w[2].find_first_not_of("0123456789") != std::string::npos || w[2].size() > 9)
            return "test-free-space wants a drive letter and a number of bytes";
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(w[1][0])));
        cfg.free_space_limits.emplace_back(letter, std::stol(w[2]));
        return {};
    }
    // Any other keyword is accepted here unchecked, in lower case but with its words as written;
    // the line number goes along so that a later complaint can point to it.
    config_setting s;
    s.keyword = key;
    s.words.assign(w.begin() + 1, w.end());
    s.line = line;
    cfg.settings.push_back(std::move(s));
    return {};
}

} // namespace

bool read_config(const std::string& path, shell_config& cfg, std::string& error) {
    // Starts from the defaults, so nothing of the caller's earlier contents survives. After a
    // failure cfg holds what the lines before the bad one gave.
    cfg = shell_config{};
    cfg.path = path;
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::error_code ec;
    // Made absolute now, so that the host paths built from it stay right if the process changes
    // directory later.
    fs::path base = fs::absolute(fs::path(path), ec).parent_path();
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::vector<std::string> words;
        std::string what;
        if (!split_words(text, words))
            what = "unterminated quote";
        else if (!words.empty())
            what = take_line(words, line, base, cfg);
        // The first bad line ends the reading, with the message in the form path:line: reason.
        if (!what.empty()) {
            error = path + ":" + std::to_string(line) + ": " + what;
            return false;
        }
    }
    return true;
}

void apply_config(const shell_config& cfg) {
    // The old drive maps go first, as the device maps do below, so that entries absent from the
    // new configuration do not linger.
    unmap_all_drives();
    for (const auto& d : cfg.drives) map_drive(d.letter, d.host, d.remote);
    for (const auto& [letter, bytes] : cfg.free_space_limits) set_free_space_limit(letter, bytes);
    unmap_all_devices();
    for (const auto& d : cfg.devices) {
        if (d.command)
            map_device_command(d.name, d.words);
        else
            map_device(d.name, device_kind::file, d.target);
    }
    // Keeps a copy, so the caller's object need not outlive this call.
    mod().active = cfg;
}

int apply_start_directory(const shell_config& cfg) {
    if (cfg.current.empty()) return dos_ok;
    // Drives count from 0 for A, so C gives 2.
    int drive = std::toupper(static_cast<unsigned char>(cfg.current[0])) - 'A';
    if (int err = dos_set_drive(drive)) return err;
    std::string dir = cfg.current;
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    return dos_chdir(dir.c_str());
}

const shell_config& active_config() {
    // Refers to the kept copy, so the next apply_config changes what a held reference shows.
    return mod().active;
}

} // namespace plat
