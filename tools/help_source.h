// The help source format and its translation into help file records: a text of framed
// screens with colour marks, read into 80x25 cells of CP437 characters and colour indexes.
//
// Source format (UTF-8 text, one screen after the other):
//
//   # A line that begins with '#' is a comment, anywhere in the file.
//   === SCREEN 0: Title of screen 0
//   Up to 23 lines of text, each at most 76 characters wide.
//   {0}Headings{} in colour index 0, then back to the default colour index 1.
//   ---
//   (a line of exactly three hyphens is a divider across the frame)
//
// - Screens are numbered from 0 and must come in order with no number missing; the record
//   of screen n is the nth of the file, which is what the programs ask the viewer for.
// - Every screen gets the same frame (colour index 3): its title centred in the top border
//   (colour index 0), and in the bottom border how to page and leave (colour index 0) and
//   "n/N", the screen's place among all of them (colour index 3).
// - Text line k of a screen is row k + 1, from column 2; spaces at the front count. Blank
//   lines at the end of a screen are dropped.
// - {n} (n = 0 to 15) switches the colour index for the rest of the line; {} goes back to
//   the default colour index 1; {{ is a literal '{'. Every line starts in the default.
// - Characters are UTF-8 and must exist in code page 437 (box drawing, arrows, accented
//   letters, ...); they become their CP437 codes. Tabs, other control characters and
//   characters outside code page 437 are errors.
// - Errors are reported as "file:line: message".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace helpsrc {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int record_header = 8;
inline constexpr int record_size = record_header + screen_rows * screen_cols * 2; // 4008
inline constexpr int text_rows = screen_rows - 2;                                 // 23
inline constexpr int text_col = 2;
inline constexpr int text_width = screen_cols - 2 * text_col; // 76

inline constexpr uint8_t default_colour = 1;
inline constexpr uint8_t frame_colour = 3;
inline constexpr uint8_t title_colour = 0;
inline constexpr uint8_t footer_colour = 0;

// The paging hint in every bottom border.
inline constexpr std::string_view footer_text =
    " Up/PgUp: previous   Down/PgDn: next   any other key: leave ";

// One cell of a text line: a CP437 character and its colour index.
struct help_cell {
    uint8_t ch;
    uint8_t colour;
    bool operator==(const help_cell&) const = default;
};

// One text line of a screen; a divider has no cells.
struct help_line {
    bool divider = false;
    std::vector<help_cell> cells;
};

// One screen as read from the source.
struct help_screen {
    int number = 0;
    int source_line = 0; // line of its "=== SCREEN" header
    std::string title;   // CP437
    std::vector<help_line> lines;
};

// Reads the source `text`; `file_name` only names it in errors. Answers false with
// "file:line: message" in `error` at the first fault.
bool parse_help_source(std::string_view text, const std::string& file_name,
                       std::vector<help_screen>& screens, std::string& error);

// Reads one text line (no line end) into cells; answers false with a message without place.
bool parse_help_line(std::string_view line, help_line& out, std::string& error);

// The UTF-8 text `s` as CP437 bytes; answers false with a message naming the first character
// that code page 437 does not have.
bool to_cp437(std::string_view s, std::string& out, std::string& error);

// The 4008-byte record of screen `index` of `count`: 8 zero bytes, then 25 rows of 80
// (character, colour index) pairs.
std::array<uint8_t, record_size> render_screen(const help_screen& s, int index, int count);

// The whole help file: every screen's record in order.
std::vector<uint8_t> help_file_bytes(const std::vector<help_screen>& screens);

} // namespace helpsrc
