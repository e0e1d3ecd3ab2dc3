// The photo pages G-1 to G-3 as the photo tokens describe them, and the photo data file of
// 135 lines that a photo-printing program reads for the page named last.
#pragma once
#include <string>

// &PHOTOn&: "TRUE" when page n has data and its photo data file was written and closed,
// else "FALSE".
const char* photo_flag(int page);
// &PHOTOBGn&: "100", "101" or "102" by the page's mark fields.
const char* photo_background(int page);
// &PHOTOFGn&: "100" to "106" by the page's mark fields, or empty.
const char* photo_foreground(int page);

// Writes the photo data file of page n beside the report; true when written and closed.
bool write_photo_data(int page);
// The photo data file's name for the report: its name with the report extension's last
// letter replaced by "!".
std::string photo_data_name(const char* report_name);
