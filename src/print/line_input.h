// Filtered line input of the print program: characters typed at the cursor are checked
// against the kind's character set and echoed through DOS standard output.
#pragma once

// Kinds of read_line_filtered.
enum line_kind : int {
    line_allowed_set = 0,  // only the characters of `allowed`
    line_name = 1,         // letters, digits and "$&#%'()-@^{}~`!_"
    line_path_pattern = 3, // as line_name, plus "\:." and "*?"
    line_hidden = 4,       // character codes 32 to 126, not echoed; no Backspace
    line_pattern = 5,      // as line_name, plus "*?"
    line_path = 6,         // as line_name, plus "\:."
    // every other kind: character codes 32 to 126
};

// Reads keys until Enter into `buffer` (room for `maximum` characters and NUL), capitals when
// `capitals`; Backspace echoes BS "_" BS with `backspace_style` 1, else BS " " BS. Answers the
// number of characters, or 1 with `buffer` holding a lone Esc character when Esc is typed.
int read_line_filtered(char* buffer, int maximum, bool capitals, int kind, int backspace_style,
                       const char* allowed);
