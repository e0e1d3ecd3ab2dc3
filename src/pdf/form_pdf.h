// The filled form as a PDF review copy: one page per screen, the picture of the screen as
// the data-entry program draws it across the width of the paper, then the addendum
// sections as pages of text; each page headed with the report's name and numbered.
#pragma once
#include "pdf/form_screens.h"
#include "pdf/palette.h"
#include "pdf/printer_stream.h"

#include <string>

namespace pdf {

struct form_layout {
    paper size = letter_paper;
    palette_kind palette = palette_kind::print;
    uint8_t screen_attr = 0x1F; // the cleared screen's attribute
};

// Number of text lines on one addendum page of paper `size`.
int addendum_lines_per_page(paper size);

// Writes the PDF into `path`. Answers the number of pages, or -1 with a message.
int form_to_pdf(const std::string& report_name, const std::vector<screen_picture>& screens,
                const std::vector<section_text>& sections, const form_layout& layout,
                const std::string& path, std::string& error);

} // namespace pdf
