// The list window: the box and its title, a page of entries (each number as "%3d:" and the
// strings flowed over the entry's rows), the number list at the foot, and the keys.
#include "documents/view_documents.h"

#include "common/colours.h"
#include "common/common_hooks.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/windows.h"
#include "documents/doc_print.h"
#include "documents/doc_status.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/view_geometry.h"
#include "documents/view_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int number_colour = 1, found_colour = 2, text_colour = 7;
constexpr int prompt_colour = 5, list_colour = 7, notice_colour = 9;
constexpr uint8_t horizontal_line = 196;
constexpr int list_col = 25; // window column of the number list
constexpr int help_screen = 3;

struct list_view {
    const char* path;
    bool scraps;
    view_geometry g;
    int first = 1; // the number of the page's first entry
    number_list list;
    doc_search search;
};

window_rect saved_rect(const view_geometry& g) {
    return window_rect{static_cast<uint8_t>(g.top), static_cast<uint8_t>(g.left),
                       static_cast<uint8_t>(std::min(24, g.bottom + 1)),
                       static_cast<uint8_t>(std::min(79, g.right + 1))};
}

bool exists(const list_view& v, int n) {
    char** doc = read_doc(v.path, n);
    bool there = doc != nullptr;
    free_doc(doc);
    return there;
}

// `text` over the rows of `p` from (row, col): as many characters as a row takes, a word
// that would cross the row's end moved to the next row.
void flow(const char* text, int row, int col, const entry_part& p) {
    int left = static_cast<int>(strnlen(text, static_cast<size_t>(p.total)));
    for (int r = 0; r < p.rows && left > 0; ++r) {
        int len = r == 0 ? p.first : p.next;
        int take = std::min(len, left);
        int skip = 0;
        if (take < left) {
            int cut = take;
            while (cut > 0 && text[cut] != ' ' && text[cut - 1] != ' ' && text[cut - 1] != '-')
                --cut;
            if (cut > 0) {
                take = cut;
                if (text[cut] == ' ') skip = 1;
            }
        }
        put_text_n(row + r, col, text, text_colour, take);
        text += take + skip;
        left -= take + skip;
    }
}

void draw_title(const list_view& v) {
    char title[64];
    if (v.scraps)
        std::snprintf(title, sizeof title, "VIEW SCRAPS, %d Available", count_docs(v.path));
    else
        std::snprintf(title, sizeof title, "VIEW DOCUMENTS (%s), %d Available",
                      document_store().field, count_docs(v.path));
    const view_geometry& g = v.g;
    draw_box(g.left, g.top, g.right, g.bottom, title, colour_background);
}

// "Enter Document Number:" and the list on the box's bottom line, the rest of the line drawn
// again as the frame.
void draw_list(const list_view& v) {
    const view_geometry& g = v.g;
    const int col = g.left + list_col;
    const int room = std::max(0, std::min(number_list_max, g.right - col));
    put_text(g.bottom, g.left + 2, "Enter Document Number:", prompt_colour);
    const int shown = std::min(v.list.length, room);
    put_text_n(g.bottom, col, v.list.text + (v.list.length - shown), list_colour, shown);
    set_write_position(g.bottom, col + shown);
    repeat_char(room - shown, horizontal_line, colour_frame);
    set_cursor(g.bottom, col + shown);
}

void draw_page(const list_view& v) {
    const view_geometry& g = v.g;
    clear_area(colour_background, g.top + 2, g.left + 1, g.bottom - 1, g.right - 1);
    for (int slot = 0; slot < g.per_page; ++slot) {
        const int n = v.first + slot;
        char** doc = read_doc(v.path, n);
        if (!doc) break;
        const int row = g.top + g.margin + slot * g.rows;
        char number[8];
        std::snprintf(number, sizeof number, "%3d:", n % 1000);
        put_text(row, g.left + entry_number_col, number,
                 n == v.search.found ? found_colour : number_colour);
        for (int k = 0; k < g.parts && doc[k]; ++k)
            flow(doc[k], row + g.part[k].row, g.left + entry_text_col, g.part[k]);
        free_doc(doc);
    }
    draw_list(v);
}

void redraw(const list_view& v) {
    draw_title(v);
    draw_page(v);
}

int page_of(const list_view& v, int n) {
    return (n - 1) / v.g.per_page * v.g.per_page + 1;
}

void next_page(list_view& v) {
    if (exists(v, v.first + v.g.per_page)) v.first += v.g.per_page;
}

void last_page(list_view& v) {
    int count = count_docs(v.path);
    v.first = count > 0 ? page_of(v, count) : 1;
    while (v.first > 1 && !exists(v, v.first)) v.first -= v.g.per_page;
    if (v.first < 1) v.first = 1;
}

doc_kind kind_of(const list_view& v) {
    return v.scraps ? doc_kind::scraps : doc_kind::documents;
}

// Every listed document becomes a deleted one (four empty strings), keeping its number. A
// deletion that could not be written sounds the bell (once); the others are still made.
void delete_listed(list_view& v) {
    if (!claim_for_write(kind_of(v), v.path)) {
        beep();
        return;
    }
    static const char* const deleted[] = {"", "", "", "", nullptr};
    int numbers[number_list_max];
    int n = number_list_numbers(v.list, numbers, number_list_max);
    const int count = count_docs(v.path);
    // A list is shown only over a file with documents: a count of none is a header that
    // could not be read.
    bool failed = n > 0 && count <= 0;
    for (int k = 0; k < n; ++k)
        if (numbers[k] >= 1 && numbers[k] <= count && write_doc(v.path, deleted, numbers[k]) < 0)
            failed = true;
    if (failed) beep();
    number_list_clear(v.list);
}

// "Renumber Documents <Y/N>? N" and its kin: true for Y, false for Enter or N.
bool confirm(const char* question, int cursor_col) {
    const window_rect r{10, 19, 15, 60};
    save_window(r);
    draw_box(19, 10, 59, 14, "", colour_dialog);
    put_text(12, 25, question, colour_dialog);
    int answer = 0;
    for (;;) {
        set_cursor(12, cursor_col);
        uint16_t k = get_key();
        if (k == 'Y' || k == 'y') {
            answer = 1;
            break;
        }
        if (k == key_enter || k == 'N' || k == 'n') break;
        beep();
    }
    restore_window(r);
    return answer == 1;
}

// R and A: the question, then the rewrite of the file, when this station may write it.
void rewrite_file(list_view& v, bool alphabetize) {
    if (!claim_for_write(kind_of(v), v.path)) {
        beep();
        return;
    }
    if (alphabetize) {
        if (!confirm("Alphabetize Documents <Y/N>? N", 54)) return;
        alphabetize_docs(v.path, v.g.capacity + 1);
    } else {
        if (!confirm("Renumber Documents <Y/N>? N", 51)) return;
        renumber_docs(v.path);
    }
    v.first = 1;
    v.search.found = 0;
    redraw(v);
}

void show_help_screen() {
    common_hooks().show_help(help_screen);
}

// No document 1: the notice, a key, and nothing chosen.
int nothing_to_list(const list_view& v) {
    const view_geometry& g = v.g;
    draw_title(v);
    put_text(std::min(g.bottom - 1, g.top + 2), g.left + 2, "No documents available.",
             notice_colour);
    put_text(std::min(g.bottom - 1, g.top + 5), g.left + 2, "Press any key to exit", notice_colour);
    get_key();
    return 0;
}

// The key loop; answers the number chosen, or 0.
int run(list_view& v) {
    redraw(v);
    for (;;) {
        uint16_t k = get_key();
        switch (k) {
        case key_enter: return number_list_first(v.list);
        case key_esc: return 0;
        case key_backspace: number_list_backspace(v.list); break;
        case key_up:
        case key_f5:
        case key_pgup:
        case key_ctrl('E'): v.first = std::max(1, v.first - v.g.per_page); break;
        case key_down:
        case key_f9:
        case key_pgdn:
        case key_ctrl('X'): next_page(v); break;
        case key_home: v.first = 1; break;
        case key_end: last_page(v); break;
        case 'V':
        case 'v': {
            int n = number_list_first(v.list);
            if (n >= 1 && exists(v, n)) v.first = page_of(v, n);
            number_list_clear(v.list);
            break;
        }
        case key_del:
        case key_ctrl('G'): delete_listed(v); break;
        case key_alt_p: print_documents(v.path); break;
        case 'R':
        case 'r': rewrite_file(v, false); break;
        case 'A':
        case 'a': rewrite_file(v, true); break;
        case 'F':
        case 'f':
            if (ask_search(v.search)) find_next(v.search, v.path, v.first, v.g.per_page);
            break;
        case 'N':
        case 'n': find_next(v.search, v.path, v.first, v.g.per_page); break;
        case key_alt_h: show_help_screen(); break;
        default:
            if ((k >= '0' && k <= '9') || k == ',') {
                if (!number_list_add(v.list, static_cast<char>(k))) beep();
                break;
            }
            beep();
            continue;
        }
        draw_page(v);
    }
}

} // namespace

int view_documents(const char* path, bool scraps) {
    const auto& s = document_store();
    list_view v{path, scraps, list_geometry(scraps, s.field, s.field_row), 1, {}, {}};
    const window_rect r = saved_rect(v.g);
    save_window(r);
    int chosen = exists(v, 1) ? run(v) : nothing_to_list(v);
    restore_window(r);
    return chosen;
}
