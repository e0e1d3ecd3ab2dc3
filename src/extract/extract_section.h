// Alt-X in the addendum editor: the section of the same name taken from another report's
// addendum file, inserted at the cursor, appended to the section, or replacing it.
#pragma once
#include <cstdint>

// The addendum editor's cursor: its section, line and column.
struct section_cursor {
    int section = -1;
    int16_t line = -1;
    int col = 0;
};

// Runs the dialog and the extraction into section `at.section`. Answers whether the section
// changed; `at` then names the line and column the cursor goes to.
bool extract_section(section_cursor& at);

// The other report's text of section `section` from the addendum file `path` (null: from the
// defaults) as a chain of lines belonging to no section, from its first text line on; the
// section itself keeps its lines. False (and no chain) when it has no text.
bool load_section_text(int section, const char* path, int16_t& first, int16_t& last);
