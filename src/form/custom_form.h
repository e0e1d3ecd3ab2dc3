// The custom page's definition file, "KVT.FRM" or else "CUSTOM.FRM" in the current
// directory: one line per field H-1-1 to H-1-20 with its label, width, kind and decimals.
#pragma once

// Reads the definition file into the twenty H-1 fields. A missing or unreadable file leaves
// the custom page hidden. Called once at start-up by both programs.
void load_custom_form();

// Applies one line of the definition file (trailing blanks and line ends allowed) to field
// H-1-`number` (1 to 20). A line that does not begin with a double quote changes nothing.
void apply_custom_line(int number, const char* line);
