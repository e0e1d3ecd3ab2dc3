// The E and K commands: a line appended to a text file, and a file deleted.
#pragma once

// "E file line": appends the text after the first blank that follows the file name, and a
// line end, to the file (created when missing); without a blank, an empty line. A file that
// cannot be opened or closed only warns.
void append_line(const char* text);
// "K file": deletes the file; a failure is ignored.
void delete_file(const char* text);
