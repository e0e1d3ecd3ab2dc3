// The single-page menu: the blocks of letter A's PAK (entered on B) or of letter C's (on D)
// listed by letter, chosen one by one and printed alone, or saved as a new PAK.
#pragma once
#include <cstdint>

// Runs the single-page menu of the selected letter (B or D); answers ESC or F3.
uint16_t dopmenu2();
// The single-page print run of the selected blocks with copies digit `copies`, the PAK at
// `path` being loaded.
void single_page_run(char copies, const char* path);
