// The line reader of the printer-code file: physical lines, line types, modifiers, tokens and
// the fatal format messages.
#include "print/printer_config_lines.h"

#include "print/messages.h"
#include "print/print.h"

#include <cctype>
#include <cstring>

namespace pcd {

namespace {

// Turns the printer-code file into typed, checked lines. Both get_pak_line, which decodes a line,
// and next_pak_line_type, which looks only at its first character, draw on read_physical and move
// the one stream and line counter in pcd_reader, so a line taken by one is gone for the other. The
// caller has to set the modifier limits in the reader before a line with modifiers is read. Format
// faults end in errmsg, which indexes fault_text by pcd_fault number, so the order of the texts
// must match that enum.
const char* const fault_text[] = {
    nullptr,
    "Premature end of file",
    "Wrong line type",
    "Line to long",
    "Syntax bad",
    "Token type conflict with line type",
    "Premature end of line",
    "Replace %%? dest string full",
    "Replace %%? pair unknown",
    "Expected end of data block",
    "PAK copies out of range",
    "Too many PAK blocks",
    "Too many commands in PAK block",
    "PAK print page number out of range",
    "PAK Type A line # of agrs wrong",
    "Number value out of range",
    "Too many number tokens",
    "Wrong number of number tokens",
    "Need version line",
    "Wrong file version",
    "No find ?0.PAK or ?-A.PAK",
    "To many printers defined",
    "Modifier on invalid line type",
    "Line type modifier out of range",
};

const char* const accepted_versions[] = {"??????", "071387", "091687",
                                         "092687", "100787", "110787"};

bool is_line_type(char c) {
    // strchr also finds the terminating zero, so without the first test an empty line would count
    // as a line type.
    return c != '\0' && std::strchr("VTHN*:GLIJPACXBDEKOSWZ{R", c) != nullptr;
}
bool takes_modifiers(char c) {
    return c != '\0' && std::strchr("ABCDEKOPRSWZ{", c) != nullptr;
}

// Reads one physical line into `line` with tabs and line ends made blanks and trailing
// blanks cut; false at the end of the file.
bool read_physical(pcd_reader& r, char (&line)[LINEMAX]) {
    if (plat::dos_fgets(line, LINEMAX, r.file) == nullptr) return false;
    ++r.pak_line;
    // The length is taken before the trailing blanks are cut, and the counter is already raised,
    // so the message names this line.
    if (std::strlen(line) > static_cast<size_t>(line_length_max)) errmsg(line_to_long, r);
    for (char* p = line; *p; ++p)
        if (*p == '\t' || *p == '\n' || *p == '\r') *p = ' ';
    size_t n = std::strlen(line);
    while (n > 0 && line[n - 1] == ' ') line[--n] = '\0';
    return true;
}

// Reads the modifier groups after the type character, checks them against their limits and
// blanks them.
void read_modifiers(pcd_reader& r, char* line) {
    // Digits before the first other character set bits in the device-kind mask, those after it in
    // the feed mask. With 3 device kinds, C02 gives 1 + 4 = 5, which is below 1 << 3, while C3
    // gives 8 and is a fault. The masks serve only this check.
    int mask[2] = {0, 0};
    int group = 0;
    for (char* p = line + 1; *p && *p != ' '; ++p) {
        if (*p >= '0' && *p <= '7') {
            if (group < 2) mask[group] |= 1 << (*p - '0');
        } else {
            ++group;
        }
        *p = ' ';
    }
    if (mask[0] >= (1 << r.device_kinds) || mask[1] >= (1 << r.feeds))
        errmsg(line_type_modifier_out_of_range, r);
}

// A number token from `p` up to a blank or the end: decimal, or hexadecimal with an H at its
// end or an X in it.
long read_number(pcd_reader& r, const char*& p) {
    std::string digits;
    bool hex_h = false;
    bool hex_x = false;
    for (; *p && *p != ' '; ++p) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (c == 'H') {
            hex_h = true;
        } else if (c == 'X') {
            hex_x = true;
            // An X adds a 0 digit, so 0x1F is collected as 001F and 1FH as 1F; both give 31.
            digits += '0';
        } else if (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) {
            digits += c;
        } else {
            errmsg(syntax_bad, r);
        }
    }
    long value = 0;
    bool hex = hex_h || hex_x;
    for (char c : digits) {
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10;
        // Without an H or X a letter ends the value: 1F gives 1.
        if (!hex && d > 9) break;
        // Keeping 20 bits at each digit stops a long token from overflowing the value.
        value = (value * (hex ? 16 : 10) + d) & 0xFFFFF;
    }
    return value;
}

// Compiles the tokens of a C line into their bytes, ending at a number 0.
std::string compile_tokens(pcd_reader& r, const char* p) {
    std::string out;
    bool ended = false;
    auto put = [&](char c) {
        // After a zero byte nothing more is stored, yet the remaining tokens are still parsed, so
        // a syntax fault behind it still ends the program. The number 256 ends the text too, as
        // only its low byte counts.
        if (c == '\0') ended = true;
        if (!ended) out += c;
    };
    while (*p) {
        if (*p == ' ') {
            ++p;
        } else if (std::isdigit(static_cast<unsigned char>(*p))) {
            put(static_cast<char>(read_number(r, p) & 0xFF));
        } else if (*p == '\'') {
            if (p[1] == '\0') errmsg(premature_end_of_line, r);
            // p[1] is known to be non-zero here, so p[2] is at worst the terminator.
            if (p[2] != '\'') errmsg(syntax_bad, r);
            put(p[1]);
            p += 3;
        } else if (*p == '"') {
            ++p;
            for (;;) {
                if (*p == '\0') errmsg(premature_end_of_line, r);
                if (*p == '"') {
                    // A doubled quote stands for one quote character: "a""b" stores a"b.
                    if (p[1] != '"') break;
                    ++p;
                }
                put(*p++);
            }
            ++p;
        } else {
            errmsg(syntax_bad, r);
        }
    }
    return out;
}

} // namespace

void errmsg(int number, const pcd_reader& r) {
    if (number < 1 || number >= static_cast<int>(std::size(fault_text))) error("errmsg()");
    error("%s. {L%d [%s]}", fault_text[number], r.pak_line, r.path);
}

std::string get_pak_line(pcd_reader& r, int& type, bool with_type, int* count) {
    char line[LINEMAX];
    for (;;) {
        if (!read_physical(r, line)) {
            type = line_type_eof;
            return {};
        }
        char t = line[0];
        if (!is_line_type(t)) {
            // A comment needs a blank, or nothing, after its first character: "; x" is skipped,
            // while ";x" is a fault.
            if (t != '\0' && line[1] != '\0' && line[1] != ' ')
                errmsg(modifier_on_invalid_line_type, r);
            continue;
        }
        if (line[1] != '\0' && line[1] != ' ') {
            if (!takes_modifiers(t)) errmsg(modifier_on_invalid_line_type, r);
            // The modifiers are overwritten with blanks, so the scan for the text further down
            // passes over them.
            read_modifiers(r, line);
        }
        if (t == 'R') error("R line not allowed in non-paging/expando PAK files");
        type = t;
        const char* text = line + 1;
        while (*text == ' ') ++text;
        std::string stored = with_type ? std::string(1, t) : std::string();
        if (t == 'N') {
            int n = 0;
            while (std::isdigit(static_cast<unsigned char>(*text))) {
                if (n == numbers_max) errmsg(too_many_number_tokens, r);
                // Each value is cut to 16 bits, so 70000 becomes 4464. Slots beyond the count keep
                // the numbers of earlier N lines.
                r.numbers[n++] = static_cast<int16_t>(read_number(r, text));
                while (*text == ' ') ++text;
            }
            if (count) *count = n;
            return stored;
        }
        if (t == '*') return stored;
        if (t == 'C') return stored + compile_tokens(r, text);
        stored += text;
        // The version is compared exactly later on; upper case here lets the file use either case.
        if (t == 'V')
            for (char& c : stored)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return stored;
    }
}

// Modifiers and text are not examined, so a line get_pak_line would reject can pass here; one that
// is too long still ends the program.
int next_pak_line_type(pcd_reader& r) {
    char line[LINEMAX];
    while (read_physical(r, line))
        if (is_line_type(line[0])) return line[0];
    return 0;
}

int skip_blocks(int n, pcd_reader& r) {
    // With n at 0 nothing is read and the answer is 0.
    for (int seen = 0; seen < n;) {
        int t = next_pak_line_type(r);
        if (t == 0) return 1;
        if (t == '*') ++seen;
    }
    return 0;
}

void check_pak_version(pcd_reader& r) {
    int type = 0;
    std::string version = get_pak_line(r, type, false);
    // The end value also differs from 'V', so it has to be tested first to get its own message.
    if (type == line_type_eof) errmsg(wrong_line_type, r);
    if (type != 'V') errmsg(need_version_line, r);
    for (const char* v : accepted_versions)
        if (version == v) return;
    errmsg(wrong_file_version, r);
}

} // namespace pcd
