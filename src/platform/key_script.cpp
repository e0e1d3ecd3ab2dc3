// The key script of headless runs: parsing the script text into keys and snapshot marks, the
// key names, and the compiled file through which qshel hands the script to every program.
#include "platform/key_script.h"

#include "platform/bios_keys.h"
#include "platform/internal.h"
#include "platform/key_decoder.h"

#include <cstdio>
#include <fstream>

namespace plat {
namespace {

// Turns the text of a key script into a list of entries, each a 16-bit key value or a named
// snapshot mark, and carries that list through a small line-based file. Parsing splits the text at
// white space, except that quoted text gives one entry per character; other words go through the
// key names. Entries keep script order throughout, since the reader steps through them by
// position. The writer and the reader of the file must agree on the header and on the K and S
// lines, so a change to one needs the same change in the other.
constexpr const char* compiled_magic = "QSHELKEYS 1";
constexpr size_t snap_name_max = 64;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 1 to 4 hexadecimal digits; -1 otherwise.
long parse_hex(const std::string& s) {
    // The limit of four digits keeps the result within FFFFh, so callers can narrow it to 16 bits
    // without loss and -1 stays free to mean failure.
    if (s.empty() || s.size() > 4) return -1;
    long v = 0;
    for (char c : s) {
        int d = hex_digit(c);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Snapshot names become file names: letters, digits, '_', '-' and '.', not leading '.'.
bool valid_snap_name(const std::string& s) {
    // With no slash allowed and no leading dot, a name can be neither ".." nor a path into another
    // directory.
    if (s.empty() || s.size() > snap_name_max || s[0] == '.') return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string at_line(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// The text of a "..." token from just after its opening quote; advances `i` past the closing
// quote and counts lines.
bool parse_text(const std::string& s, size_t& i, int& line, std::vector<script_entry>& out,
                std::string& error) {
    // Text may run over several lines, so a missing closing quote is reported at the line of the
    // opening one.
    const int start_line = line;
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    while (true) {
        if (i >= s.size()) {
            error = at_line(start_line, "unterminated text");
            return false;
        }
        unsigned char c = b[i];
        if (c == '"') {
            ++i;
            break;
        }
        if (c == '\\') {
            if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) {
                error = at_line(line, "unknown escape in text (only \\\" and \\\\)");
                return false;
            }
            out.push_back({false, static_cast<uint16_t>(s[i + 1]), {}});
            i += 2;
            continue;
        }
        if (c < 0x80) {
            // A line break inside the quotes is counted and also typed, as code 10.
            if (c == '\n') ++line;
            out.push_back({false, c, {}});
            ++i;
            continue;
        }
        char32_t cp = 0;
        int len = utf8_decode(b + i, s.size() - i, cp);
        // Broken UTF-8, a character cut off by the end of the text and one that code page 437
        // lacks all end up as -1 here and share one error. For example, C3 A9 (U+00E9) has length
        // 2 and gives the single entry 82h.
        int code = len > 0 ? detail::cp437_code_of(cp) : -1;
        if (code < 0x80) {
            error = at_line(line, "character in text is not in code page 437");
            return false;
        }
        out.push_back({false, static_cast<uint16_t>(code), {}});
        i += static_cast<size_t>(len);
    }
    if (i < s.size() && !is_space(s[i])) {
        error = at_line(line, "text must be followed by a space");
        return false;
    }
    return true;
}

} // namespace

long key_value_of_name(const std::string& name) {
    if (name == "Break") return keys::brk;
    if (name.size() > 1 && name[0] == '#') return parse_hex(name.substr(1));
    unsigned mods = 0;
    std::string rest = name;
    // Prefixes combine in any order. Requiring more than two characters leaves at least one for
    // the key itself: "A--" loses "A-" and leaves "-" with Alt.
    while (rest.size() > 2 && rest[1] == '-') {
        if (rest[0] == 'S')
            mods |= keys::mod_shift;
        else if (rest[0] == 'C')
            mods |= keys::mod_ctrl;
        else if (rest[0] == 'A')
            mods |= keys::mod_alt;
        else
            break;
        rest.erase(0, 2);
    }
    for (int k = 0; k < static_cast<int>(keys::named::count); ++k)
        if (rest == keys::key_rows[k].name)
            return keys::with_mods(static_cast<keys::named>(k), mods);
    // A single character without a modifier is refused as a key name; plain characters are written
    // as quoted text.
    if (rest.size() != 1 || mods == 0) return -1;
    const auto c = static_cast<uint8_t>(rest[0]);
    if (mods & keys::mod_alt) {
        uint16_t a = c > ' ' ? keys::alt_of_char(c) : 0;
        return a ? a : -1;
    }
    // Setting bit 20h folds case, so "C-c" and "C-C" both give 63h - 61h + 1 = 3.
    if ((mods & keys::mod_ctrl) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
        return (c | 0x20) - 'a' + 1;
    return -1;
}

// On failure `out` keeps the entries parsed before the error, so use it only after a true answer.
bool parse_key_script(const std::string& text, std::vector<script_entry>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    int line = 1;
    auto skip_space = [&] {
        while (i < text.size() && is_space(text[i])) {
            if (text[i] == '\n') ++line;
            ++i;
        }
    };
    auto next_word = [&] {
        size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        return text.substr(start, i - start);
    };
    while (true) {
        skip_space();
        if (i >= text.size()) return true;
        if (text[i] == '"') {
            ++i;
            if (!parse_text(text, i, line, out, error)) return false;
            continue;
        }
        const std::string word = next_word();
        if (word == "@snap") {
            // The name may stand on a later line than @snap; it is empty only when the script ends
            // first.
            skip_space();
            const std::string snap = next_word();
            if (snap.empty()) {
                error = at_line(line, "@snap needs a name");
                return false;
            }
            if (!valid_snap_name(snap)) {
                error = at_line(line, "bad snapshot name '" + snap + "'");
                return false;
            }
            out.push_back({true, 0, snap});
            continue;
        }
        long v = key_value_of_name(word);
        if (v < 0) {
            error = at_line(line, "unknown key '" + word + "'");
            return false;
        }
        out.push_back({false, static_cast<uint16_t>(v), {}});
    }
}

bool write_compiled_script(const std::string& path, const std::vector<script_entry>& entries) {
    std::string body = std::string(compiled_magic) + '\n';
    for (const script_entry& e : entries) {
        if (e.is_snap) {
            body += "S " + e.snap + '\n';
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "K %04X\n", e.key);
            body += buf;
        }
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    // The file is closed even after a short write, and a failure to flush buffered bytes shows up
    // only in the result of fclose.
    return (std::fclose(f) == 0) && ok;
}

bool read_compiled_script(const std::string& path, std::vector<script_entry>& out,
                          std::string& error) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::string line;
    int n = 0;
    // Clearing `out` means a caller never sees part of a damaged script.
    auto fail = [&](const char* what) {
        error = path + ":" + std::to_string(n) + ": " + what;
        out.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        if (n == 1) {
            if (line != compiled_magic) return fail("not a compiled key script");
            continue;
        }
        // Three characters at least guarantee a letter, a space and a non-empty argument for the
        // code below.
        if (line.size() < 3 || line[1] != ' ') return fail("bad entry");
        const std::string arg = line.substr(2);
        if (line[0] == 'K') {
            long v = parse_hex(arg);
            if (v < 0) return fail("bad key value");
            out.push_back({false, static_cast<uint16_t>(v), {}});
        } else if (line[0] == 'S' && valid_snap_name(arg)) {
            out.push_back({true, 0, arg});
        } else {
            return fail("bad entry");
        }
    }
    // An empty file never enters the loop, so its missing header has to be caught here.
    if (n == 0) return fail("not a compiled key script");
    return true;
}

} // namespace plat
