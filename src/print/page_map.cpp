// The built-in page map of page 1: where every value of the screens A-1 to D-1 is printed, with
// the continuation lines that give each long text the room of its screen layout.
#include "print/page_map.h"

#include "form/lookups.h"

#include <iterator>

namespace {

// An entry as the table gives it: the field by its id, "" for continuation and end entries.
struct map_line {
    uint8_t row, scol, ecol, format;
    const char* id;
};

constexpr map_line plain(uint8_t row, uint8_t scol, uint8_t ecol, const char* id) {
    return {row, scol, ecol, map_plain, id};
}
constexpr map_line more(uint8_t row, uint8_t scol, uint8_t ecol) {
    return {row, scol, ecol, map_continue, ""};
}

constexpr map_line page1_lines[] = {
    plain(1, 70, 84, "A-1-1"),
    plain(4, 12, 44, "A-1-2"),
    plain(4, 54, 82, "A-1-3"),
    plain(6, 19, 44, "A-1-4"),
    plain(6, 51, 69, "A-1-5"),
    plain(6, 77, 82, "A-1-6"),
    plain(14, 18, 68, "B-1-1"),
    more(16, 12, 68),
    more(18, 12, 68),
    plain(19, 72, 82, "B-1-2"),
    plain(21, 18, 68, "B-1-3"),
    more(23, 12, 68),
    more(25, 12, 68),
    plain(26, 72, 82, "B-1-4"),
    plain(28, 26, 68, "B-2-1"),
    more(30, 12, 68),
    more(32, 12, 68),
    plain(33, 72, 82, "B-2-2"),
    plain(35, 35, 68, "B-2-3"),
    more(37, 12, 68),
    more(39, 12, 68),
    plain(40, 72, 82, "B-2-4"),
    plain(42, 72, 82, "B-2-5"),
    plain(44, 76, 76, "C-1-1"),
    plain(44, 81, 81, "C-1-2"),
    plain(47, 3, 82, "C-1-3"),
    more(49, 3, 82),
    plain(50, 76, 76, "C-1-4"),
    plain(50, 81, 81, "C-1-5"),
    plain(53, 3, 82, "C-1-6"),
    more(55, 3, 82),
    plain(56, 76, 76, "C-2-1"),
    plain(56, 81, 81, "C-2-2"),
    plain(59, 3, 82, "C-2-3"),
    more(61, 3, 82),
    plain(63, 18, 18, "C-2-4"),
    plain(63, 23, 23, "C-2-5"),
    plain(63, 44, 82, "C-2-6"),
    more(65, 3, 82),
    more(67, 3, 82),
    plain(69, 72, 82, "C-2-7"),
    plain(74, 6, 6, "D-1-1"),
    plain(75, 6, 6, "D-1-2"),
    plain(74, 48, 82, "D-1-3"),
    plain(77, 22, 62, "D-1-4"),
    plain(77, 69, 82, "D-1-6"),
    {0, 0, 0, map_end, ""},
};
constexpr int page1_size = static_cast<int>(std::size(page1_lines));

// The page maps with their fields found in the form's one screen table, whose records stay in
// place for the whole run.
struct page_maps {
    ffield page1[page1_size];
    const ffield* page[page_slots] = {};

    page_maps() {
        for (int i = 0; i < page1_size; ++i) {
            const map_line& l = page1_lines[i];
            page1[i] = {l.row, l.scol, l.ecol, l.format, l.id[0] ? find_field(l.id) : nullptr};
        }
        page[0] = page1;
    }
};

} // namespace

const ffield* page_map(int n) {
    static const page_maps maps;
    if (n < 1 || n > page_slots) return nullptr;
    return maps.page[n - 1];
}
