// The rows of the page image sent to the printer: a page printer gets the rows up to the last
// one that holds anything, with no line advance after it; a continuous form gets every row up
// to the last row of the page map, so that the next page starts where the form does.
#include "print/page_print.h"

#include "common/shell_interface.h"
#include "print/page_image.h"
#include "print/print_hooks.h"
#include "print/printer_config.h"
#include "print/printer_output.h"

#include <cstring>

namespace {

constexpr int page_printer_kind = 3;
constexpr int new_line_sequence = 5;

int print_option_byte() {
    const uint8_t* settings = launcher_settings();
    return settings ? settings[ls::print_option] : 0;
}

// The last row of the page map, continuation lines included.
int last_map_row(const ffield* map) {
    int n = 0;
    for (int i = 0; map[i].format != map_end; ++i)
        if (map[i].row > n) n = map[i].row;
    return n < page_rows ? n : page_rows - 1;
}

} // namespace

int print_option_left_offset() {
    return print_option_byte() & 0x0F;
}

int print_option_top_margin() {
    return print_option_byte() >> 4;
}

int print_page() {
    page_engine_state& p = page_engine();
    int extra = p.extra_margin;
    p.extra_margin = 0;
    const ffield* map = page_map(p.current_page);
    if (map == nullptr) return 0;

    const printer_table& pt = printer_config().pt;
    bool page_printer = pt.pt_num[2] == page_printer_kind;
    int n = 0;
    if (page_printer) {
        for (int r = page_rows - 1; r >= 1 && n == 0; --r)
            if (row_used(p, r)) n = r;
        if (n == 0) return 1;
    } else {
        n = last_map_row(map);
    }

    for (int i = print_option_top_margin(); i > 0; --i) printer_sequence(new_line_sequence);
    int margin = (pt.pt_num[1] > 0 ? pt.pt_num[1] : 0) + print_option_left_offset() + extra;
    const auto stop_key = print_hooks().stop_key;
    char blanks[page_columns];
    std::memset(blanks, ' ', sizeof blanks);
    for (int r = 1; r <= n; ++r) {
        if (int s = stop_key()) return s;
        for (int left = margin; left > 0; left -= page_columns) // the margin's blanks
            prt_fwrite(blanks, static_cast<size_t>(left < page_columns ? left : page_columns));
        if (row_used(p, r)) prt_fwrite(p.page_image[r] + 1, p.line_end[r] - 1u);
        if (!(page_printer && r == n)) printer_sequence(new_line_sequence);
    }
    return n;
}
