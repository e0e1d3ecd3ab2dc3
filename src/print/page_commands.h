// The two PAK commands the page engine carries out, as the PAK interpreter hands them over:
// the stored command text, its type letter first, then its compiled bytes.
#pragma once

// "P page indent": builds page `page` (first byte) and prints it with `indent` (second byte,
// 0 when the command holds only the page) extra blanks in front of every row. Answers what
// print_page answers: the rows printed, or the stop key's result.
int page_command(const char* command);

// "A first-column count step first-mark second-column second-mark ask advance": aligns
// continuous forms (printer kind 2) and advances the form; nothing on other printers. A value
// missing from the stored bytes (a 0 ends them) counts as 0.
void align_command(const char* command);
