// extract_page: the dialog, the other report opened at the page's first value, every field
// of the page's screens given its value in turn, and the addendum section of each field that
// names one loaded from the other report's addendum file once the user said yes.
#include "extract/extract_page.h"

#include "common/windows.h"
#include "extract/extract_dialog.h"
#include "extract/extract_hooks.h"
#include "extract/other_report.h"
#include "form/addendum_file.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "form/lookups.h"

#include <cstdio>

namespace {

constexpr window_rect full_screen{0, 0, 24, 79};
constexpr int value_max = 1000; // a value is cut to its field's width on storing

// What the user answered about the addendum sections in this extraction.
enum class sections { unasked, yes, no };

// The section named by field `id` loaded from the other report: from its addendum file, or,
// when it has none, as that report would have it, from the defaults.
void load_other_section(int section, const char* report_path) {
    char path[path_buffer_size];
    if (other_addendum_path(report_path, path))
        load_addendum(addendum_of_other, section, path);
    else
        load_addendum(addendum_of_other, section, nullptr);
}

} // namespace

bool extract_page(char letter, int shown) {
    char path[path_buffer_size];
    save_window(full_screen);
    show_extract_title();
    const bool named = ask_report_name(path);
    restore_window(full_screen);
    if (!named) return false;

    const int first = screen_index(letter, 1);
    other_report other;
    if (first < 0 || !open_other_report(path, value_index(first, 1), other)) {
        save_window(full_screen);
        show_bad_report();
        restore_window(full_screen);
        return false;
    }
    sections answer = sections::unasked;
    char value[value_max];
    for (int s = first; s < screen_count && screen_table()[s].letter == letter; ++s) {
        const field_def* fields = screen_table()[s].fields;
        for (int f = 0; fields[f].ftype != ftype_end; ++f) {
            if (!read_other_value(other, value, sizeof value)) {
                show_bad_report();
                return true;
            }
            extract_hooks().take_value(s, f, value, s == shown);
            char id[field_id_size];
            field_id(s, f + 1, id, sizeof id);
            const int section = find_section(id);
            if (section < 0 || answer == sections::no) continue;
            if (answer == sections::unasked) {
                save_window(full_screen);
                show_extract_title();
                answer = ask_addendum_too() ? sections::yes : sections::no;
                restore_window(full_screen);
            }
            if (answer == sections::yes) load_other_section(section, path);
        }
    }
    close_other_report(other);
    return true;
}
