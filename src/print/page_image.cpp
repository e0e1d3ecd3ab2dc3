// Building the page image: every entry of the page map placed with its print text, long texts
// wrapped over their continuation lines at blanks and hyphens, and the line-end marks set.
#include "print/page_image.h"

#include "print/messages.h"
#include "print/print_format.h"

#include <cstring>
#include <string>

namespace {

bool numeric_kind(uint8_t kind) {
    return kind == NUMBER || kind == CALC || kind == ADJUST || kind == RTEXT;
}

void blank_image(page_engine_state& p) {
    std::memset(p.page_image, ' ', sizeof p.page_image);
    std::memset(p.line_end, 0, sizeof p.line_end);
    std::memset(p.written_to, 0, sizeof p.written_to);
}

// Writes the first `k` characters of `text` at the entry's place, no more than its width.
void put_part(const ffield& e, const char* text, size_t k) {
    std::string part(text, k);
    mapstring(e.row, e.scol, part.c_str(), entry_width(e));
}

// Places entry i of the page map (which is not a continuation line) and the continuation
// lines after it.
void place_entry(const ffield* map, int i, int page) {
    const ffield& first = map[i];
    const char* text = first.field && first.field->value ? first.field->value : "";
    char numbers[print_text_size], formatted[print_text_size];
    if (first.field && numeric_kind(kind_of(*first.field))) {
        char zero[print_text_size];
        formatit(text, format_zero, page, i, zero);
        formatit(zero, format_thousands, page, i, numbers);
        text = numbers;
    }
    if (first.format != map_plain) {
        formatit(text, first.format, page, i, formatted);
        text = formatted;
    }

    int cur = i;
    size_t len = std::strlen(text);
    while (map[cur + 1].format == map_continue) {
        size_t w = static_cast<size_t>(entry_width(map[cur]));
        if (len <= w) break;
        // Cut at a blank at the width, else at the last blank or hyphen before it (a hyphen
        // stays on this line), else at the width. A hyphen just past the width has no room
        // here and begins the next line.
        size_t k = w;
        if (text[w] != ' ') {
            for (size_t j = w; j-- > 0;) {
                if (text[j] == ' ' || text[j] == '-') {
                    k = j;
                    break;
                }
            }
            if (k < w && text[k] == '-') ++k;
        }
        put_part(map[cur], text, k);
        text += k;
        len -= k;
        if (*text == ' ') {
            ++text;
            --len;
        }
        ++cur;
    }
    mapstring(map[cur].row, map[cur].scol, text, entry_width(map[cur]));
}

// The mark goes after the last character that is not a blank among columns 1-103; nothing
// lies beyond the last column written into.
void set_line_ends(page_engine_state& p) {
    for (int r = 1; r < page_rows; ++r) {
        int c = p.written_to[r];
        while (c >= 1 && p.page_image[r][c] == ' ') --c;
        p.page_image[r][c + 1] = line_end_mark;
        p.line_end[r] = static_cast<uint8_t>(c + 1);
    }
}

} // namespace

page_engine_state::page_engine_state() {
    blank_image(*this);
}

page_engine_state& page_engine() {
    static page_engine_state p;
    return p;
}

void reset_page_engine() {
    page_engine() = page_engine_state{};
}

void mapstring(int row, int col, const char* text, int flen) {
    if (row < 0 || row >= page_rows || col < 0 || col > map_last_column ||
        col + flen - 1 > map_last_column)
        error("mapstring(row=%d col=%d flen=%d)", row, col, flen);
    page_engine_state& p = page_engine();
    char* to = p.page_image[row] + col;
    int i = flen > 0 ? static_cast<int>(strnlen(text, static_cast<size_t>(flen))) : 0;
    std::memcpy(to, text, static_cast<size_t>(i));
    if (i > 0 && col + i - 1 > p.written_to[row])
        p.written_to[row] = static_cast<uint8_t>(col + i - 1);
}

void mappage(int n) {
    page_engine_state& p = page_engine();
    p.current_page = n;
    blank_image(p);
    const ffield* map = page_map(n);
    if (map == nullptr) {
        warning("mappage() page[%d] not defined", n);
    } else {
        for (int i = 0; map[i].format != map_end; ++i)
            if (map[i].format != map_skip && map[i].format != map_continue) place_entry(map, i, n);
    }
    set_line_ends(p);
}
