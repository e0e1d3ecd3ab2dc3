// The photo tokens' values from the mark, heading and caption fields of the photo pages, and
// the photo data file: report, appraiser and client lines around the page's captions.
#include "print/photo_data.h"

#include "common/paths.h"
#include "form/lookups.h"
#include "platform/dos_files.h"
#include "print/list_clean.h"
#include "print/print_session.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns the form's photo page fields into token values and writes the photo data file. photo_flag
// ties the two together: it answers TRUE only if the page has data, has a foreground and its file
// could be written, so asking for the flag also creates the file.
constexpr int photo_lines = 135;

const char* value_of(const char* id) {
    field_def* f = find_field(id);
    return f && f->value ? f->value : "";
}

const char* photo_field(int page, int number) {
    char id[16];
    std::snprintf(id, sizeof id, "G-%d-%d", page, number);
    return value_of(id);
}

bool filled(int page, int number) {
    return photo_field(page, number)[0] != '\0';
}

bool has_data(int page) {
    // Fields 2 to 7 are the marks read by the background and foreground choices, so they do not
    // count as data.
    if (filled(page, 1)) return true;
    for (int k = 8; k <= 43; ++k)
        if (filled(page, k)) return true;
    return false;
}

} // namespace

const char* photo_background(int page) {
    if (filled(page, 5)) return "100";
    if (filled(page, 6)) return "101";
    return "102";
}

const char* photo_foreground(int page) {
    // Field 5 decides alone. Otherwise 6 or 7 picks the group and 2, 3 or 4 the member: 7 with 3
    // gives "105". An incomplete choice gives an empty string, which photo_flag answers with
    // FALSE.
    if (filled(page, 5)) return "100";
    int mark;
    if (filled(page, 6))
        mark = 0;
    else if (filled(page, 7))
        mark = 1;
    else
        return "";
    if (filled(page, 2)) return mark == 0 ? "101" : "104";
    if (filled(page, 3)) return mark == 0 ? "102" : "105";
    if (filled(page, 4)) return mark == 0 ? "103" : "106";
    return "";
}

const char* photo_flag(int page) {
    if (!has_data(page) || photo_foreground(page)[0] == '\0') return "FALSE";
    return write_photo_data(page) ? "TRUE" : "FALSE";
}

std::string photo_data_name(const char* report_name) {
    char code[5];
    form_code(code);
    size_t n = std::strlen(code);
    // The last character of the form code gives way to "!": report "A123.X" with code "ABC"
    // becomes "A123.AB!".
    if (n > 0) code[n - 1] = '!';
    std::string name(report_name, std::strcspn(report_name, "."));
    return name + "." + code;
}

bool write_photo_data(int page) {
    const char* report_name = print_session().report_name;
    std::string name = photo_data_name(report_name);
    const char* path = build_location_path(report_location(report_name), name.c_str());
    if (path == nullptr) return false;
    // Entries not filled below stay empty but are still written, so each value keeps its line
    // number and the file has 135 lines.
    std::string lines[photo_lines + 1]; // 1-based
    lines[1] = value_of("F-1-12");
    lines[2] = value_of("F-1-13");
    lines[3] = value_of("A-1-1");
    lines[4] = value_of("F-1-14");
    lines[5] = photo_field(page, 1);
    for (int k = 8; k <= 43; ++k) lines[k - 2] = photo_field(page, k);
    lines[42] = value_of("A-1-2");
    lines[43] = value_of("A-1-4");
    lines[44] = value_of("A-1-5");
    lines[46] = value_of("A-1-6");
    lines[48] = std::string(value_of("A-1-5")) + ", " + value_of("A-1-6");
    lines[49] = lines[48];
    lines[50] = value_of("F-1-3");
    lines[51] = clean_list(trim_value(value_of("F-1-4")) + ", " + trim_value(value_of("F-1-5")));
    lines[52] = clean_list(trim_value(value_of("F-1-6")));
    lines[91] = value_of("F-1-15");
    lines[92] = value_of("F-1-16");
    lines[93] = value_of("F-1-17");
    std::string joined = trim_value(value_of("F-1-14")) + ", " + trim_value(value_of("F-1-15")) +
                         ", " + trim_value(value_of("F-1-16"));
    lines[129] = clean_list(joined);
    lines[130] = clean_list(joined + "     " + trim_value(value_of("F-1-17")));

    plat::dos_stream* f = plat::dos_fopen(path, "wb");
    if (f == nullptr) return false;
    bool ok = true;
    for (int i = 1; i <= photo_lines; ++i) {
        // After the first failure `ok` stops further writing.
        ok = ok && plat::dos_fputs(lines[i].c_str(), f) >= 0;
        ok = ok && plat::dos_fputc('\n', f) != -1;
    }
    // The close comes first in the test so that the file is closed even after a failed write, and
    // a failing close counts as failure too.
    return plat::dos_fclose(f) == 0 && ok;
}
