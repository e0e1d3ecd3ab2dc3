// Reading the help source (screens, colour marks, UTF-8 to CP437) and drawing each screen's
// frame, title and paging hint into a help file record.
#include "tools/help_source.h"

#include "platform/cp437.h"

#include <cstdio>

namespace helpsrc {
namespace {

// Turns the UTF-8 help source into help file bytes, one fixed-size record per screen.
// parse_help_source splits the text into lines, sending headers to parse_header and the rest to
// parse_help_line. Both convert through next_utf8 and char_code, so every later width counts
// screen cells rather than bytes. render_screen draws one parsed screen into a record, and
// help_file_bytes joins the records in order. The parsers answer false with a message, to which
// parse_help_source adds the file name, and the line number where one applies.
std::string hex_code(char32_t u) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
    return buf;
}

// Decodes one UTF-8 character at `i` (advanced past it); answers false for a malformed
// sequence (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
bool next_utf8(std::string_view s, size_t& i, char32_t& u) {
    // Needs i < s.size(); both callers loop on that condition.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        u = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, u = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, u = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, u = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // The lead byte counts in what is left, so a three-byte character with only two bytes
    // remaining (2 <= 2) is cut short.
    if (s.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        u = (u << 6) | (b & 0x3F);
    }
    // E2 82 AC builds 0x2, 0x82, then 0x20AC, above its min of 0x800. C0 80 builds 0, below 0x80,
    // and is refused. On failure i still stands at the lead byte.
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

// The CP437 code of a character, or -1. 0x00 and 0xFF show as blanks and are never chosen:
// a space is 0x20.
int cp437_code(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
    // The search includes codes 1 to 0x1F, which have printable symbols in CP437. A character
    // found only at 0x00 or 0xFF gets -1.
    for (int c = 1; c < 0xFF; ++c)
        if (plat::cp437_unicode[c] == u && c != 0x20) return c;
    return -1;
}

// The CP437 code of `u` into `code`, or a message why it cannot be shown.
bool char_code(char32_t u, uint8_t& code, std::string& error) {
    // Tested before the lookup so that a control character gets its own message; a tab reads
    // "U+0009 (use spaces)".
    if (u < 0x20 || u == 0x7F) {
        error = "control character " + hex_code(u) + (u == '\t' ? " (use spaces)" : "");
        return false;
    }
    int c = cp437_code(u);
    if (c < 0) {
        error = "character " + hex_code(u) + " is not in code page 437";
        return false;
    }
    code = static_cast<uint8_t>(c);
    return true;
}

// Reads "=== SCREEN n: title"; answers false with a message when the line is not one.
bool parse_header(std::string_view line, int& number, std::string& title, std::string& error) {
    constexpr std::string_view start = "=== SCREEN ";
    // Set in advance for the plain false returns below; the other failures overwrite it. It stays
    // set on success too, so only the return value tells the outcome.
    error = "expected '=== SCREEN n: title'";
    if (line.substr(0, start.size()) != start) return false;
    size_t i = start.size();
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
    number = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        number = number * 10 + (line[i] - '0');
        // Checked after each digit, so number never passes 99999 and cannot overflow, however many
        // digits follow.
        if (number > 9999) {
            error = "screen number too large";
            return false;
        }
    }
    if (i >= line.size() || line[i] != ':') return false;
    std::string_view t = line.substr(i + 1);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) {
        error = "screen without a title";
        return false;
    }
    if (!to_cp437(t, title, error)) return false;
    // The 2 stands for the spaces render_screen puts around the title.
    if (title.size() + 2 > static_cast<size_t>(text_width)) {
        error = "title longer than " + std::to_string(text_width - 2) + " characters";
        return false;
    }
    return true;
}

// True for an empty line too. A tab is not blank, so such a line goes on as text.
bool blank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// Cells outside the screen are dropped, so callers need not clip. Character and colour alternate
// after the header: row 1, column 2 lies (screen_cols + 2) * 2 bytes past it.
void put(std::array<uint8_t, record_size>& rec, int row, int col, uint8_t ch, uint8_t colour) {
    if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) return;
    const size_t at = record_header + (static_cast<size_t>(row) * screen_cols + col) * 2;
    rec[at] = ch;
    rec[at + 1] = colour;
}

void put_text(std::array<uint8_t, record_size>& rec, int row, int col, std::string_view text,
              uint8_t colour) {
    for (char c : text) put(rec, row, col++, static_cast<uint8_t>(c), colour);
}

} // namespace

// s must not view out, which is cleared first. On failure out keeps the characters converted so
// far.
bool to_cp437(std::string_view s, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        char32_t u = 0;
        if (!next_utf8(s, i, u)) {
            error = "malformed UTF-8";
            return false;
        }
        uint8_t code = 0;
        if (!char_code(u, code, error)) return false;
        out += static_cast<char>(code);
    }
    return true;
}

// A colour holds until the next mark or the end of the line: "{14}Hi{} x" gives two cells in 14
// and two in the default colour.
bool parse_help_line(std::string_view line, help_line& out, std::string& error) {
    out = help_line{};
    // Only the exact three characters make a divider; with a trailing space they are ordinary
    // text.
    if (line == "---") {
        out.divider = true;
        return true;
    }
    uint8_t colour = default_colour;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '{') {
            // Tested before the marks, so "{{5}" shows as "{5}". A closing brace outside a mark is
            // plain text.
            if (i + 1 < line.size() && line[i + 1] == '{') {
                out.cells.push_back({'{', colour});
                i += 2;
                continue;
            }
            size_t close = line.find('}', i);
            std::string_view mark =
                line.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // Limiting the mark to one or two digits keeps std::stoi from throwing.
            bool digits = !mark.empty() && mark.size() <= 2 &&
                          mark.find_first_not_of("0123456789") == std::string_view::npos;
            int n = digits ? std::stoi(std::string(mark)) : -1;
            // A missing brace leaves mark empty, like "{}", so close is tested on its own;
            // otherwise close + 1 would wrap to 0 and the loop would start over.
            if (close == std::string_view::npos || (!mark.empty() && (n < 0 || n > 15))) {
                error = "bad colour mark (use {0} to {15}, {} or {{)";
                return false;
            }
            colour = mark.empty() ? default_colour : static_cast<uint8_t>(n);
            i = close + 1;
            continue;
        }
        char32_t u = 0;
        if (!next_utf8(line, i, u)) {
            error = "malformed UTF-8";
            return false;
        }
        uint8_t code = 0;
        if (!char_code(u, code, error)) return false;
        out.cells.push_back({code, colour});
    }
    if (out.cells.size() > static_cast<size_t>(text_width)) {
        error = "line is " + std::to_string(out.cells.size()) + " characters wide; " +
                std::to_string(text_width) + " fit";
        return false;
    }
    return true;
}

// Empties screens first; after a failure it holds the screens begun before the error.
bool parse_help_source(std::string_view text, const std::string& file_name,
                       std::vector<help_screen>& screens, std::string& error) {
    screens.clear();
    int line_no = 0;
    auto fail = [&](const std::string& message) {
        error = file_name + ":" + std::to_string(line_no) + ": " + message;
        return false;
    };
    // Text lines of the current screen, blank ones at its end held back until text follows.
    size_t held_blank = 0;
    while (!text.empty()) {
        ++line_no;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Skipped before blank lines are counted, so it takes no row. Text that must begin with
        // '#' can be written "{}#".
        if (!line.empty() && line.front() == '#') continue;
        if (line.substr(0, 3) == "===") {
            help_screen s;
            std::string message;
            if (!parse_header(line, s.number, s.title, message)) return fail(message);
            // Numbers run from 0 without gaps, so a screen's number equals its index and its
            // record's place in the file.
            int want = static_cast<int>(screens.size());
            if (s.number != want)
                return fail("screen " + std::to_string(s.number) + " where screen " +
                            std::to_string(want) + " comes next");
            s.source_line = line_no;
            screens.push_back(std::move(s));
            // Drops the blank lines that ended the previous screen, so they take no rows.
            held_blank = 0;
            continue;
        }
        if (screens.empty()) {
            if (blank(line)) continue;
            return fail("text before the first '=== SCREEN n: title'");
        }
        help_screen& s = screens.back();
        if (blank(line)) {
            ++held_blank;
            continue;
        }
        // Held blank lines become empty rows now that text follows: three lines and two blanks
        // make five, and this text is the sixth. Blanks right after a header count as well.
        s.lines.resize(s.lines.size() + held_blank);
        held_blank = 0;
        if (s.lines.size() >= static_cast<size_t>(text_rows))
            return fail("screen " + std::to_string(s.number) + " has more than " +
                        std::to_string(text_rows) + " lines");
        help_line l;
        std::string message;
        if (!parse_help_line(line, l, message)) return fail(message);
        s.lines.push_back(std::move(l));
    }
    if (screens.empty()) {
        error = file_name + ": no screens";
        return false;
    }
    return true;
}

// index counts from 0. The bytes before record_header stay zero, since put writes only after them.
std::array<uint8_t, record_size> render_screen(const help_screen& s, int index, int count) {
    std::array<uint8_t, record_size> rec{};
    for (int row = 0; row < screen_rows; ++row)
        for (int col = 0; col < screen_cols; ++col) put(rec, row, col, ' ', default_colour);

    // Frame: corners 218 191 192 217, lines 196 and 179.
    const int last_row = screen_rows - 1, last_col = screen_cols - 1;
    for (int col = 1; col < last_col; ++col) {
        put(rec, 0, col, 196, frame_colour);
        put(rec, last_row, col, 196, frame_colour);
    }
    for (int row = 1; row < last_row; ++row) {
        put(rec, row, 0, 179, frame_colour);
        put(rec, row, last_col, 179, frame_colour);
    }
    put(rec, 0, 0, 218, frame_colour);
    put(rec, 0, last_col, 191, frame_colour);
    put(rec, last_row, 0, 192, frame_colour);
    put(rec, last_row, last_col, 217, frame_colour);

    const std::string title = " " + s.title + " ";
    // Drawn over the finished frame line. When the spare width is odd, the extra cell falls to the
    // right.
    put_text(rec, 0, (screen_cols - static_cast<int>(title.size())) / 2, title, title_colour);
    put_text(rec, last_row, (screen_cols - static_cast<int>(footer_text.size())) / 2, footer_text,
             footer_colour);
    const std::string place = " " + std::to_string(index + 1) + "/" + std::to_string(count) + " ";
    // For index 0 of 12, " 1/12 " takes six cells from last_col - 7, leaving one cell of frame
    // line before the corner. Drawn last, it wins over the footer where they meet.
    put_text(rec, last_row, last_col - 1 - static_cast<int>(place.size()), place, frame_colour);

    for (size_t k = 0; k < s.lines.size() && k < static_cast<size_t>(text_rows); ++k) {
        const int row = static_cast<int>(k) + 1;
        const help_line& l = s.lines[k];
        // Runs after the frame so that the tees replace the side lines on this row.
        if (l.divider) {
            put(rec, row, 0, 195, frame_colour); // tee pointing right
            for (int col = 1; col < last_col; ++col) put(rec, row, col, 196, frame_colour);
            put(rec, row, last_col, 180, frame_colour); // tee pointing left
            continue;
        }
        int col = text_col;
        for (const help_cell& c : l.cells) {
            // Parsed lines already fit; this cuts wider ones from a help_screen built another way.
            if (col >= text_col + text_width) break;
            put(rec, row, col++, c.ch, c.colour);
        }
    }
    return rec;
}

// Record i starts at byte i * record_size; no screens give an empty result.
std::vector<uint8_t> help_file_bytes(const std::vector<help_screen>& screens) {
    std::vector<uint8_t> out;
    out.reserve(screens.size() * record_size);
    const int count = static_cast<int>(screens.size());
    for (int i = 0; i < count; ++i) {
        auto rec = render_screen(screens[i], i, count);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

} // namespace helpsrc
