// Writing the selected pages of the single-page menu as a PAK file in the PAK language, and
// the menu letter that gets it.
#include "print/build_pak.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/replacing_file.h"
#include "common/screen.h"
#include "common/text.h"
#include "platform/dos_files.h"
#include "platform/process.h"
#include "print/line_input.h"
#include "print/menu_lines.h"
#include "print/menu_state.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/pak_table.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/single_page.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int title_max = 40;

void clear_row(int row) {
    clear_area(colour_background, row, 1, row, 78);
}

// A Y/N question at (22, 3): true for Y; N and Esc answer false. Other keys beep.
bool yes(const char* question) {
    clear_row(22);
    put_text(22, 3, question, colour_background);
    for (;;) {
        uint16_t k = to_upper(get_key());
        if (k == 'Y') return true;
        if (k == 'N' || k == key_esc) return false;
        beep();
    }
}

// The target letter and its path; false when the user declined.
bool choose_target(char& letter, char (&path)[pak_path_size]) {
    letter = 'C';
    for (;;) {
        char name[] = "KVT-?.PAK";
        name[4] = letter;
        const char* p = build_location_path(PAKPATH, name);
        std::snprintf(path, sizeof path, "%s", p ? p : "");
        clear_working_rows();
        put_text(21, 3, "BUILD CUSTOM PAK: ", colour_background);
        put_text(21, 21, path, colour_background);
        put_text(22, 3, "  (Y/N) Build custom PAK from selected pages?", colour_background);
        for (;;) {
            uint16_t k = to_upper(get_key());
            if (k == 'Y') return true;
            if (k == 'N' || k == key_esc) return false;
            if (k >= key_ctrl('A') && k <= key_ctrl('I')) {
                letter = static_cast<char>('A' + k - key_ctrl('A'));
                break;
            }
            beep();
        }
    }
}

// Whether byte `b` can stand as itself in a string token: a byte the line reader would turn
// into a blank or take for the end of the file cannot.
bool string_byte(unsigned char b) {
    return b != '\t' && b != '\n' && b != '\r' && b != line_type_eof;
}

// The bytes of a C or X line from `p` on, runs of them in string tokens (a quote doubled) and
// the others as numbers: never longer than the line they were read from, where one number a
// byte may not fit.
void add_compact(std::string& line, const unsigned char* p) {
    while (*p) {
        if (string_byte(*p)) {
            line += '"';
            for (; *p && string_byte(*p); ++p) {
                if (*p == '"') line += '"';
                line += static_cast<char>(*p);
            }
            line += "\" ";
        } else {
            line += std::to_string(*p++) + " ";
        }
    }
    if (line.back() == ' ') line.pop_back(); // the reader counts a blank at the end too
}

// The stored text of a command as a PAK line (without its line feed).
std::string command_line(const char* c) {
    const auto* b = reinterpret_cast<const unsigned char*>(c);
    std::string line(1, c[0]);
    line += ' ';
    char num[8];
    auto add_number = [&](unsigned v) {
        std::snprintf(num, sizeof num, "%u ", v);
        line += num;
    };
    switch (c[0]) {
    case 'C':
        for (const unsigned char* p = b + 1; *p; ++p) add_number(*p);
        if (line.size() + 1 > static_cast<size_t>(line_length_max)) {
            line.resize(2);
            add_compact(line, b + 1);
        }
        break;
    case 'X':
        for (const unsigned char* p = b + 1; *p; ++p) add_number(p == b + 1 && *p == 255 ? 0 : *p);
        if (line.size() + 1 > static_cast<size_t>(line_length_max) && b[1]) {
            line.resize(2);
            add_number(b[1] == 255 ? 0 : b[1]);
            add_compact(line, b + 2);
        }
        break;
    case 'P': {
        unsigned indent = b[1] ? b[2] : 0;
        std::snprintf(num, sizeof num, "%u ", b[1]);
        line += num;
        std::snprintf(num, sizeof num, "%u", indent);
        line += num;
        break;
    }
    case 'A':
        // Loading keeps at least seven bytes; the eighth may be the terminating zero.
        for (int i = 1; i <= 8; ++i) add_number(b[i]);
        break;
    case 'I':
    case 'J':
        line += '"';
        for (const char* p = c + 1; *p; ++p) {
            if (*p == string_separator) {
                line += "\" \"";
            } else {
                if (*p == '"') line += '"';
                line += *p;
            }
        }
        line += '"';
        break;
    case 'D':
        line += c + 1;
        // A device text ending in a blank was read from one followed by a colon, which the
        // reader takes off again; without it the blank would be cut with the line's end.
        if (line.back() == ' ') line += ':';
        break;
    default: line += c + 1;
    }
    return line;
}

// The blocks to print (and the hidden ones) in the PAK language; `fits` false when a line
// would be too long to read back.
std::string pak_text(const char* title_line, bool& fits) {
    const single_page_state& s = current_spage();
    const pak_table_state& t = pak_table();
    std::string text = "V 071387\n\n  THIS CUSTOM PAK MADE BY BUILD-PAK FROM PRINT.\n\n";
    text += title_line;
    text += "\n\n";
    int count = pak_block_count();
    bool inverse = std::toupper(static_cast<unsigned char>(st.order_f)) == 'I';
    fits = true;
    for (int i = 0; i < count; ++i) {
        int j = inverse ? count - 1 - i : i;
        const pak_block& b = t.block[j];
        if (b.title == nullptr || !(s.block[j] || b.hidden)) continue;
        text += b.hidden ? "H " : "T ";
        text += b.title;
        char numbers[64];
        // The numbers as the reader takes them, 16 bits of an unsigned number: a value that
        // read as negative would not read again written with its sign.
        auto u = [](int16_t v) { return static_cast<unsigned>(static_cast<uint16_t>(v)); };
        std::snprintf(numbers, sizeof numbers, "\nN %u %u %u %u %u\n", u(b.ord), u(b.rep),
                      u(b.pagetype), u(b.draft_ptype), u(b.final_ptype));
        text += numbers;
        for (int c = 0; c < pak_command_slots && b.com[c]; ++c) {
            const std::string line = command_line(b.com[c]);
            // A line too long to read would end the program when the PAK is loaded.
            fits = fits && line.size() + 1 <= static_cast<size_t>(line_length_max);
            text += line + "\n";
        }
        text += "*\n\n";
    }
    return text;
}

enum class pak_written { done, not_created, not_written };

// The PAK written beside the old file of that name, which it replaces only once complete: a
// full disk or a crash leaves the old PAK as it was (one cut short would end the program
// when it is next loaded).
pak_written write_pak_file(const char* path, const char* title_line) {
    bool fits = true;
    const std::string text = pak_text(title_line, fits);
    replacing_file out;
    if (!out.open(path)) return pak_written::not_created;
    if (!fits) return pak_written::not_written; // the unfinished new file goes with `out`
    out.put(text.data(), text.size());
    return out.finish() == 0 ? pak_written::done : pak_written::not_written;
}

// The letter's menu entry now holds the built PAK.
void offer_built(char letter, const char* path, const char* title_line) {
    menu_entry& e = menu_table().entry[letter - 'A'];
    std::snprintf(e.title, sizeof e.title, "%s", title_line + 2);
    std::snprintf(e.path, sizeof e.path, "%s", path);
    e.offered = true;
    e.has_pak = true;
    e.printer = menu_table().entry[st.sp_menu == 1 ? 2 : 0].printer;
    menu_entry& d = menu_table().entry[3];
    if (letter == 'C' && !d.offered) {
        d = menu_entry{};
        std::snprintf(d.title, sizeof d.title, "Single page menu for above item C.");
        d.printer = mark_single_page;
        d.offered = true;
    }
    if (letter == 'A' || letter == 'C') {
        single_page_state& s = print_menus().spage[letter == 'A' ? 0 : 1];
        for (int j = 0; j < pak_blocks_max; ++j) s.shown[j] = s.selected[j] = s.block[j] = 0;
        if ((letter == 'A') == (st.sp_menu == 0)) {
            // Esc is read first and leaves this menu; Return opens it again on the new PAK.
            push_key(key_enter);
            push_key(key_esc);
        }
    }
}

} // namespace

void build_a_pak() {
    char letter = 'C';
    char path[pak_path_size];
    if (!choose_target(letter, path)) return;

    clear_row(22);
    put_text(22, 3, "Enter PAK title: ", colour_background);
    set_cursor(22, 20);
    repeat_char(title_max, '_', colour_background);
    char title[title_max + 1];
    read_line_filtered(title, title_max, false, 2, 1, nullptr);
    if (title[0] == static_cast<char>(key_esc) && title[1] == '\0') return;

    uint8_t attr = 0;
    if (plat::dos_get_attr(path, attr) == 0 && !yes("  (Y/N) Overwrite existing PAK file?")) return;

    plat::dos_date d = plat::get_date();
    char title_line[menu_title_size];
    std::snprintf(title_line, sizeof title_line, "T [CUSTOM %d-%d-%d] %s", d.month, d.day,
                  d.year - 1900, title);
    switch (write_pak_file(path, title_line)) {
    case pak_written::not_created: error("build_a_pak() file open error");
    case pak_written::not_written: warning("build_a_pak() file write error [%s]", path); return;
    case pak_written::done: break;
    }
    offer_built(letter, path, title_line);
}
