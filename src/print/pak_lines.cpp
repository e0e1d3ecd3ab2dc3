// The line reader of the line language: physical lines, comments, line types, modifiers,
// the stored text of each kind of line, the version check and the fatal format messages.
#include "print/pak_lines.h"

#include "common/colours.h"
#include "print/formatted_output.h"
#include "print/heapdump.h"
#include "print/messages.h"
#include "print/print.h"
#include "print/printer_config.h"

#include "common/screen.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Indexed by the numbers of pak_fault, so an entry's place is its meaning: a text added or removed
// in the middle shifts every later message. Slot 0 is empty because the numbering starts at 1.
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

constexpr const char* fixed_end_text = "*";

// The streams of the readers now open (at most a few: a PAK, the printer-code file).
struct open_readers {
    plat::dos_stream* stream[4] = {};
};

open_readers& readers() {
    static open_readers r;
    return r;
}

void remember(plat::dos_stream* f) {
    for (auto& s : readers().stream)
        if (s == nullptr) {
            s = f;
            return;
        }
}

void forget(plat::dos_stream* f) {
    for (auto& s : readers().stream)
        if (s == f) s = nullptr;
}

bool is_line_type(char c) {
    return c != '\0' && std::strchr("VTHN*:GLIJPACXBDEKOSWZ{R", c) != nullptr;
}
bool takes_modifiers(char c) {
    return c != '\0' && std::strchr("ABCDEKOPRSWZ{", c) != nullptr;
}

// Reads one physical line into `line` with tabs and line ends made blanks and trailing
// blanks cut; false at the end of the file.
bool read_physical(pak_reader& r, char (&line)[LINEMAX]) {
    if (r.file == nullptr || plat::dos_fgets(line, LINEMAX, r.file) == nullptr) return false;
    ++r.pak_line;
    // The counter has already moved on, so the message names the line that is too long. The length
    // is taken before trailing blanks are cut, so those count towards the limit too.
    if (std::strlen(line) > static_cast<size_t>(line_length_max)) errmsg(line_to_long, r);
    for (char* p = line; *p; ++p)
        if (*p == '\t' || *p == '\n' || *p == '\r') *p = ' ';
    size_t n = std::strlen(line);
    while (n > 0 && line[n - 1] == ' ') line[--n] = '\0';
    return true;
}

// Reads the modifier groups after the type character into the reader, checks them against
// their limits and blanks them.
void read_modifiers(pak_reader& r, char* line) {
    // Digits 0 to 7 set bits in the current group's mask and any other character starts the next
    // group; digits from a third group on are dropped. With 3 device kinds and 2 feeds, "P02,1"
    // gives the masks 5 and 2, while a 3 in the first group gives 8, which is not below 1 << 3,
    // and ends the program.
    unsigned mask[2] = {0, 0};
    int group = 0;
    for (char* p = line + 1; *p && *p != ' '; ++p) {
        if (*p >= '0' && *p <= '7') {
            if (group < 2) mask[group] |= 1u << (*p - '0');
        } else {
            ++group;
        }
        *p = ' ';
    }
    if (mask[0] >= (1u << r.device_kinds) || mask[1] >= (1u << r.feeds))
        errmsg(line_type_modifier_out_of_range, r);
    r.mod1 = static_cast<uint8_t>(mask[0]);
    r.mod2 = static_cast<uint8_t>(mask[1]);
}

// The stored text in a new allocation of its length + 3 bytes, the type in front if asked.
char* store(int type, bool with_type, const char* text, size_t n) {
    char* out = static_cast<char*>(heap_allocate(n + 3));
    size_t at = 0;
    if (with_type) out[at++] = static_cast<char>(type);
    std::memcpy(out + at, text, n);
    out[at + n] = '\0';
    return out;
}

// The numbers of an N line, up to the first token that is not a number; answers the count.
int read_numbers(pak_reader& r, const char* text) {
    int n = 0;
    while (*text >= '0' && *text <= '9') {
        // Tested before the write, so ten numbers fill the array and an eleventh ends the program.
        if (n == pak_numbers_max) errmsg(too_many_number_tokens, r);
        r.numbers[n++] = static_cast<int16_t>(read_number_token(r, text));
        while (*text == ' ') ++text;
    }
    return n;
}

} // namespace

bool open_pak_reader(pak_reader& r, const char* path) {
    r = pak_reader{};
    std::snprintf(r.path, sizeof r.path, "%s", path ? path : "");
    const printer_config_state& c = printer_config();
    // The counts are those at opening; while a name list is empty its limit is 0 and any digit
    // from 0 to 7 in that modifier group is refused.
    r.device_kinds = static_cast<int>(c.device_kind_names.size());
    r.feeds = static_cast<int>(c.feed_names.size());
    r.file = plat::dos_fopen(r.path, "r");
    if (r.file) remember(r.file);
    return r.file != nullptr;
}

void close_open_pak_readers() {
    for (auto& s : readers().stream) {
        if (s) plat::dos_fclose(s);
        s = nullptr;
    }
}

void close_pak_reader(pak_reader& r) {
    if (r.file == nullptr) return;
    plat::dos_stream* f = r.file;
    // Cleared before the close and its warning, so a second call finds nothing to close. The
    // stream also leaves the shared list, or close_open_pak_readers would close it again.
    r.file = nullptr;
    forget(f);
    if (plat::dos_fclose(f) != 0) warning("closefile() error [%s]\n", r.path);
}

void errmsg(int number, const pak_reader& r) {
    if (number < 1 || number >= static_cast<int>(std::size(fault_text)) ||
        fault_text[number] == nullptr)
        error("errmsg()");
    error("%s. {L%d [%s]}", fault_text[number], r.pak_line, r.path);
}

// Loops until a line yields something to hand over: empty lines and comments go round again. The
// result is null for an N line as well as at the end of the file, so callers must tell the two
// apart by the type.
char* get_pak_line(pak_reader& r, int& type, bool with_type, int* count) {
    char line[LINEMAX];
    for (;;) {
        if (!read_physical(r, line)) {
            type = line_type_eof;
            return nullptr;
        }
        char t = line[0];
        // Cleared for each line, so a line without modifiers answers 0 for both masks instead of
        // those of the line before.
        r.mod1 = r.mod2 = 0;
        if (t == '\0') continue; // an empty line
        // This comes before the comment test, so a comment too needs a blank or nothing after its
        // first character: "; text" is skipped, while ";text" ends the program.
        if (line[1] != '\0' && line[1] != ' ') {
            if (!takes_modifiers(t)) errmsg(modifier_on_invalid_line_type, r);
            read_modifiers(r, line);
        }
        if (!is_line_type(t)) continue; // a comment
        if (t == 'R') error("R line not allowed in non-paging/expando PAK files");
        type = t;
        const char* text = line + 1;
        while (*text == ' ') ++text;
        switch (t) {
        case 'N': {
            int n = read_numbers(r, text);
            if (count) *count = n;
            return nullptr;
        }
        case '*': return store(t, with_type, fixed_end_text, std::strlen(fixed_end_text));
        case ':':
        case 'G':
        case 'L': return store(t, with_type, text, std::strcspn(text, " "));
        case 'A':
        case 'C':
        case 'P':
        case 'X':
        case 'I':
        case 'J': {
            char bytes[LINEMAX];
            int n = compile_tokens(r, t, text, bytes, sizeof bytes);
            return store(t, with_type, bytes, static_cast<size_t>(n));
        }
        case 'D': {
            size_t n = std::strlen(text);
            const char* colon = std::strchr(text, ':');
            // The colon is cut only when the first one in the text is also the last character:
            // "AB:" is stored as "AB", while "A:B:" stays whole.
            if (colon && colon == text + n - 1) --n;
            return store(t, with_type, text, n);
        }
        case 'V': {
            char* out = store(t, with_type, text, std::strlen(text));
            for (char* p = out + (with_type ? 1 : 0); *p; ++p)
                *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
            return out;
        }
        default: return store(t, with_type, text, std::strlen(text));
        }
    }
}

// Reads through read_physical like get_pak_line, so the line counter stays right for later
// messages. Once the end has closed the file, further calls answer 0 again.
int next_pak_line_type(pak_reader& r) {
    char line[LINEMAX];
    while (read_physical(r, line))
        if (is_line_type(line[0])) return line[0];
    close_pak_reader(r);
    return 0;
}

int skip_blocks(int n, pak_reader& r) {
    // With n = 2, lines of the types T * T * end the loop at the second star, and the next read
    // starts the third block. An n of 0 reads nothing; after the answer 1 the reader is closed.
    for (int seen = 0; seen < n;) {
        int t = next_pak_line_type(r);
        if (t == 0) return 1;
        if (t == '*') ++seen;
    }
    return 0;
}

void check_pak_version(pak_reader& r) {
    int type = 0;
    char* version = get_pak_line(r, type, false);
    if (type == line_type_eof) errmsg(wrong_line_type, r);
    if (type != 'V') {
        heap_release(version);
        errmsg(need_version_line, r);
    }
    bool accepted = false;
    // get_pak_line has made the text upper case and, asked without the type, left out the V, so a
    // plain exact comparison is enough.
    for (const char* v : accepted_versions) accepted = accepted || std::strcmp(version, v) == 0;
    // Released here for both outcomes, since errmsg below does not return.
    heap_release(version);
    if (accepted) return;
    clear_screen(colour_background);
    char text[96];
    std::snprintf(text, sizeof text,
                  "Print version: %s\n\nPAK/PCD files. Version numbers that will work:\n",
                  print_file_version);
    put_stdout(text);
    for (const char* v : accepted_versions) {
        std::snprintf(text, sizeof text, "    %s\n", v);
        put_stdout(text);
    }
    errmsg(wrong_file_version, r);
}
