// The filled form as the data-entry program shows it: every screen of the report drawn by
// the form editor's own screen drawing on the private screen and kept cell by cell, and the
// text of the addendum sections. Needs an open form_session.
#pragma once
#include "platform/session.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pdf {

struct screen_picture {
    std::string id; // "A-1", "B-2", ...
    std::array<uint8_t, plat::video_bytes> cells;
};

struct section_text {
    std::string name;               // the field id the section continues ("C-1-3"), or "1", "2"
    std::string title;              // its line of the sections menu without the letter column
    std::vector<std::string> lines; // code page 437
};

// Every screen of the form in table order; the custom page only when the definition file
// gave it fields.
std::vector<screen_picture> draw_form_screens();

// The sections that hold text of the report's own (not only default text from the DEFAULTS
// report), each with its lines up to its last line with text, rulers left out.
std::vector<section_text> addendum_sections();

} // namespace pdf
