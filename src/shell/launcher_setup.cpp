// Builds the launcher block from the configuration's setting lines: location entries,
// file-selector choice, form code, program entries, colour tables, zero texts, option
// bytes, bytes and texts by offset, environment variables and the test settings.
#include "shell/launcher_setup.h"

#include "common/shell_interface.h"
#include "platform/launcher.h"

#include <cctype>
#include <cstring>

namespace shell {
namespace {

// A colour table that reads well on a colour screen (blue background, yellow titles).
constexpr std::array<uint8_t, 16> default_colours = {
    0x1E, 0x17, 0x30, 0x1F, 0x13, 0x3F, 0x1B, 0x1F, 0x0F, 0x70, 0x4F, 0x1F, 0x1A, 0x1A, 0x07, 0x1A};

// Bytes from the start of the settings to the end of the block. by_offset checks against it, since
// its offsets count from the settings and not from the block.
constexpr int settings_room = plat::launcher_block_size - block_settings;

// The position in this table is the entry number in the block, so the order must not change.
// location() loops over exactly 11 names.
const char* const location_names[] = {"MASPATH", "DATPATH",  "DEFPATH",  "DOCPATH",
                                      "PIMPATH", "ADDPATH",  "TEXTPATH", "PAKPATH",
                                      "COMPATH", "COPYPATH", "ARCPATH"};

struct option_byte {
    const char* keyword;
    int offset;
};
// Each of these keywords stores one whole byte through option(). The print-option byte is shared
// with top-margin, which replaces only its high four bits.
const option_byte option_bytes[] = {
    {"backup", ls::backup_before_save},   {"print-option", ls::print_option},
    {"insert-mode", ls::insert_mode},     {"autosave", ls::autosave_interval},
    {"all-capitals", ls::all_capitals},   {"signed-numbers", ls::signed_numbers},
    {"auto-overflow", ls::auto_overflow}, {"import-without-asking", ls::import_without_asking},
};

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A number: decimal, or hexadecimal after "0x". Answers false for anything else or a value
// above `max`.
bool parse_number(const std::string& s, long max, long& out) {
    int base = 10;
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    // Rejects an empty number, and caps the digits at eight, leading zeros included, so that the
    // sum below stays small.
    if (i >= s.size() || s.size() - i > 8) return false;
    long v = 0;
    for (; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int d = -1;
        if (std::isdigit(c))
            d = c - '0';
        else if (base == 16 && std::isxdigit(c))
            d = std::toupper(c) - 'A' + 10;
        if (d < 0) return false;
        v = v * base + d;
    }
    if (v > max) return false;
    out = v;
    return true;
}

// A byte in hexadecimal, with or without "0x".
bool parse_hex_byte(const std::string& s, uint8_t& out) {
    // Adds the prefix when it is missing, so "10" means 16 here, whereas parse_number alone would
    // read ten.
    std::string t = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') ? s : "0x" + s;
    long v = 0;
    if (!parse_number(t, 255, v)) return false;
    out = static_cast<uint8_t>(v);
    return true;
}

// on, off, or a number 0-255.
bool parse_option(const std::string& word, uint8_t& out) {
    std::string s = upper(word);
    if (s == "ON")
        out = 1;
    else if (s == "OFF")
        out = 0;
    else {
        long v = 0;
        if (!parse_number(s, 255, v)) return false;
        out = static_cast<uint8_t>(v);
    }
    return true;
}

// Copies a text and its NUL into a field of `size` bytes; answers false when it does not fit.
bool put_text(uint8_t* settings, int offset, int size, const std::string& text) {
    // The size counts the NUL: a field of 8 bytes takes 7 characters. Clearing the whole field
    // first supplies that NUL and removes the rest of a longer text from an earlier line.
    if (text.size() + 1 > static_cast<size_t>(size)) return false;
    std::memset(settings + offset, 0, size);
    std::memcpy(settings + offset, text.data(), text.size());
    return true;
}

// A drive field: "X:" or "0:" at the start of `s`; answers its length (0 or 2).
size_t drive_prefix(const std::string& s) {
    if (s.size() >= 2 && s[1] == ':' &&
        (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '0'))
        return 2;
    return 0;
}

// Expects the text after the drive prefix. A single backslash passes, being both first and last
// character; "0:" gets here only behind a drive, as in "C:0:".
bool valid_directory(const std::string& d) {
    return d.empty() || d == "0:" || (d.front() == '\\' && d.back() == '\\');
}

using words = std::vector<std::string>;

// Applies setting lines one at a time to the settings and the options. Each reader answers an
// empty text when it accepts the line, otherwise the message that build_launcher_block puts behind
// file and line number. Lines take effect in file order, so a later line replaces what an earlier
// one wrote to the same bytes.
struct line_reader {
    uint8_t* settings;
    block_options& opts;
    bool colours_given = false;

    std::string location(const std::string&, const words& w) {
        if (w.empty() || w.size() > 2) return "location wants a name and a DOS path";
        std::string name = upper(w[0]);
        int k = -1;
        for (int i = 0; i < 11; ++i)
            if (name == location_names[i]) k = i;
        if (k < 0) return "unknown location '" + w[0] + "'";
        // A name without a path is accepted and empties both the drive and the directory.
        std::string value = w.size() == 2 ? w[1] : "";
        size_t n = drive_prefix(value);
        std::string drive = upper(value.substr(0, n));
        std::string dir = upper(value.substr(n));
        if (!valid_directory(dir))
            return "directory '" + dir + "' must be empty, 0: or begin and end with \\";
        int at = ls::location + ls::location_size * k;
        if (!put_text(settings, at + ls::location_dir, ls::location_size - ls::location_dir, dir))
            return "directory '" + dir + "' is longer than 63 characters";
        // The result needs no check, as drive_prefix lets through two characters at most.
        put_text(settings, at, ls::location_dir, drive);
        return {};
    }

    // Splits the path into drive, directory and file name. C:\KVT\KVT.EXE has n = 2 and its last
    // backslash at 6, which gives "C:", "\KVT\" and "KVT.EXE". Without a backslash the directory
    // is empty and the name starts right after the drive.
    std::string program(const std::string&, const words& w) {
        long k = 0;
        if (w.size() != 2 || !parse_number(w[0], 3, k))
            return "program wants an entry 0-3 and a DOS path";
        std::string path = upper(w[1]);
        size_t n = drive_prefix(path);
        size_t slash = path.rfind('\\');
        std::string dir =
            slash == std::string::npos || slash < n ? "" : path.substr(n, slash + 1 - n);
        std::string name = path.substr(dir.empty() ? n : slash + 1);
        // A directory relative to the drive, as in C:KVT\KVT.EXE, is refused.
        if (!dir.empty() && dir.front() != '\\')
            return "directory of '" + w[1] + "' must begin with \\";
        int at = ls::program_entry + ls::program_entry_size * static_cast<int>(k);
        if (!put_text(settings, at + ls::program_dir, ls::program_name - ls::program_dir, dir))
            return "directory of '" + w[1] + "' is longer than 63 characters";
        if (!put_text(settings, at + ls::program_name, ls::program_entry_size - ls::program_name,
                      name))
            return "file name of '" + w[1] + "' is longer than 33 characters";
        put_text(settings, at, ls::program_dir, path.substr(0, n));
        return {};
    }

    static std::string colour_table(const words& w, uint8_t* out) {
        if (w.size() != 16) return "a colour table wants 16 attribute bytes in hexadecimal";
        for (int i = 0; i < 16; ++i)
            if (!parse_hex_byte(w[i], out[i])) return "bad attribute byte '" + w[i] + "'";
        return {};
    }

    std::string colours(const std::string&, const words& w) {
        // Tells build_launcher_block to leave out the default table.
        colours_given = true;
        return colour_table(w, settings + ls::colour_table);
    }

    // Kept in the options, not in the block, because the screen type is not known yet;
    // use_mono_colours copies it in later.
    std::string mono_colours(const std::string&, const words& w) {
        opts.mono_given = true;
        return colour_table(w, opts.mono_colours.data());
    }

    std::string zero_text(const std::string&, const words& w) {
        long k = 0;
        if (w.size() != 3 || !parse_number(w[0], 3, k))
            return "zero-text wants an entry 0-3, a screen text and a printed text";
        // An entry is 16 bytes, 8 for the screen text and 8 for the printed one. Entry 2 starts at
        // 32 and its printed text at 40.
        int at = ls::zero_texts + 16 * static_cast<int>(k);
        if (!put_text(settings, at, 8, w[1]) || !put_text(settings, at + 8, 8, w[2]))
            return "a zero text holds at most 7 characters";
        return {};
    }

    // Serves both "byte" and "text", told apart by the keyword. An offset may hit fields that
    // other keywords write, so the order of the lines matters.
    std::string by_offset(const std::string& key, const words& w) {
        long off = 0;
        if (w.size() != 2 || !parse_number(w[0], settings_room - 1, off))
            return key + " wants a settings offset below " + std::to_string(settings_room) +
                   " and a value";
        if (key == "text") {
            if (w[1].size() + 1 > static_cast<size_t>(settings_room - off))
                return "text runs past the end of the block";
            // Unlike put_text, this leaves the bytes after the NUL as they were, since the size of
            // the field is unknown.
            std::memcpy(settings + off, w[1].c_str(), w[1].size() + 1); // the text and its NUL
            return {};
        }
        long v = 0;
        if (!parse_number(w[1], 255, v)) return "bad byte value '" + w[1] + "'";
        settings[off] = static_cast<uint8_t>(v);
        return {};
    }

    std::string selector(const std::string&, const words& w) {
        // A wrong number of words becomes an empty text, which the test below refuses.
        std::string v = w.size() == 1 ? upper(w[0]) : "";
        if (v != "FS" && v != "PRELUDE") return "selector wants fs or prelude";
        settings[ls::selector_choice] = v == "PRELUDE";
        return {};
    }

    std::string form(const std::string&, const words& w) {
        if (w.size() != 1 || w[0].empty() || w[0].size() > 3)
            return "form wants a code of 1-3 characters";
        put_text(settings, ls::form_code, 4, upper(w[0]));
        return {};
    }

    std::string top_margin(const std::string&, const words& w) {
        long v = 0;
        if (w.size() != 1 || !parse_number(w[0], 15, v)) return "top-margin wants 0-15";
        uint8_t& b = settings[ls::print_option];
        // The margin goes into the high four bits and the low four are kept: 0x01 with margin 5
        // becomes 0x51. A print-option line further down replaces both halves.
        b = static_cast<uint8_t>((b & 0x0F) | (v << 4));
        return {};
    }

    std::string option(const option_byte& o, const words& w) {
        if (w.size() != 1 || !parse_option(w[0], settings[o.offset]))
            return std::string(o.keyword) + " wants on, off or a number 0-255";
        return {};
    }

    std::string env(const std::string&, const words& w) {
        // An equals sign is refused because it separates name and value in an environment entry.
        // The value may be empty.
        if (w.size() != 2 || w[0].empty() || w[0].find('=') != std::string::npos)
            return "env wants a name and a value";
        opts.env.emplace_back(w[0], w[1]);
        return {};
    }

    // A test setting of one number up to `max`, into `out`.
    template <typename T> static std::string test_number(const words& w, long max, T& out) {
        long v = 0;
        if (w.size() != 1 || !parse_number(w[0], max, v)) return "bad value";
        // The cast loses nothing as long as `max` fits T; the callers pass 255 for bytes and
        // 0xFFFF for the 16-bit offset.
        out = static_cast<T>(v);
        return {};
    }

    std::string test_marker(const std::string&, const words& w) {
        return test_number(w, 255, opts.marker);
    }

    std::string test_identifier(const std::string&, const words& w) {
        return test_number(w, 255, opts.identifier);
    }

    std::string test_psp_offset(const std::string&, const words& w) {
        return test_number(w, 0xFFFF, opts.psp_offset);
    }

    std::string test_return_command(const std::string&, const words& w) {
        std::string text;
        // The words are joined with single spaces, and the length limit applies to the joined
        // text.
        for (const auto& word : w) text += (text.empty() ? "" : " ") + word;
        if (text.empty() || text.size() > static_cast<size_t>(command_max))
            return "test-return-command wants a command of 1 to 124 characters";
        opts.return_command = text;
        return {};
    }

    std::string test_no_block(const std::string&, const words& w) {
        if (!w.empty()) return "test-no-block takes no value";
        opts.no_block = true;
        return {};
    }

    std::string take(const plat::config_setting& s);
};

// The setting lines by keyword; the option bytes have their own table above.
struct keyword_reader {
    const char* keyword;
    std::string (line_reader::*read)(const std::string& keyword, const words& w);
};
// "byte" and "text" share a reader, which is why the keyword is passed along with the words.
const keyword_reader keyword_readers[] = {
    {"location", &line_reader::location},
    {"program", &line_reader::program},
    {"colours", &line_reader::colours},
    {"mono-colours", &line_reader::mono_colours},
    {"zero-text", &line_reader::zero_text},
    {"byte", &line_reader::by_offset},
    {"text", &line_reader::by_offset},
    {"selector", &line_reader::selector},
    {"form", &line_reader::form},
    {"top-margin", &line_reader::top_margin},
    {"env", &line_reader::env},
    {"test-marker", &line_reader::test_marker},
    {"test-identifier", &line_reader::test_identifier},
    {"test-psp-offset", &line_reader::test_psp_offset},
    {"test-return-command", &line_reader::test_return_command},
    {"test-no-block", &line_reader::test_no_block},
};

// Keywords must match exactly, in lower case as the tables have them. A new setting needs a row in
// one of the two tables, or it ends as unknown.
std::string line_reader::take(const plat::config_setting& s) {
    for (const auto& r : keyword_readers)
        if (s.keyword == r.keyword) return (this->*r.read)(s.keyword, s.words);
    for (const auto& o : option_bytes)
        if (s.keyword == o.keyword) return option(o, s.words);
    return "unknown setting '" + s.keyword + "'";
}

} // namespace

// These two members have no default in the class, so they get the regular values here; test-marker
// and test-identifier lines replace them.
block_options::block_options() : marker(shell_marker_value), identifier(program_identifier) {}

bool build_launcher_block(const plat::shell_config& cfg, uint8_t* block, block_options& opts,
                          std::string& error) {
    // Starts from fresh options and a zeroed block, so nothing of an earlier call remains. The
    // zeros also make both command areas empty.
    opts = block_options{};
    std::memset(block, 0, plat::launcher_block_size);
    uint8_t* settings = block + block_settings;
    std::memcpy(settings + ls::form_code, "KVT", 4);
    line_reader r{settings, opts};
    for (const auto& s : cfg.settings) {
        std::string what = r.take(s);
        // The first refused line ends the build, with the block and the options only partly
        // filled.
        if (!what.empty()) {
            error = cfg.path + ":" + std::to_string(s.line) + ": " + what;
            return false;
        }
    }
    if (!r.colours_given)
        std::memcpy(settings + ls::colour_table, default_colours.data(), default_colours.size());
    // No NUL is copied: the zeroed block supplies it, and test_return_command keeps the text
    // within command_max. Without such a line the text is empty and nothing is written.
    std::memcpy(block + block_return_command, opts.return_command.data(),
                opts.return_command.size());
    // Must follow the loop, since a test line may have changed the marker or the identifier.
    mark_block(block, opts);
    return true;
}

// Overwrites the colour table in place, so it has to run after the block is built. Without a
// mono-colours line the colour table stays in use.
void use_mono_colours(uint8_t* block, const block_options& opts) {
    if (opts.mono_given)
        std::memcpy(block + block_settings + ls::colour_table, opts.mono_colours.data(), 16);
}

// Touches two bytes only, so it can be repeated before each program without losing settings or
// commands left in the block.
void mark_block(uint8_t* block, const block_options& opts) {
    block[block_marker] = opts.marker;
    block[block_identifier] = opts.identifier;
}

} // namespace shell
