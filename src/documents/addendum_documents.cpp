// Documents and scraps put into an addendum section: the number list on the editor window's
// bottom row, the list window when no number is typed, and the text of each document
// written into the line pool at the cursor, with new lines where a line is full.
#include "documents/addendum_documents.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/windows.h"
#include "documents/doc_status.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/view_documents.h"
#include "form/addendum_area.h"
#include "form/line_pool.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int bottom_row = addendum_rect.bottom;
constexpr int last_col = 76;        // a line takes characters up to this column
constexpr int list_col = 22;        // where the number list starts on the bottom row
constexpr int list_cells = 57;      // the cells it may fill
constexpr uint8_t horizontal = 196; // the frame's line, filling the rest of those cells
constexpr window_rect whole{0, 0, 24, 79};

// Links free line `n` after line `after` with `flags` and `text`.
void link_after(int16_t after, int16_t n, uint8_t flags, const char* text) {
    line_record& r = pool_ref(n);
    std::snprintf(r.text, sizeof r.text, "%s", text);
    r.flags = flags;
    link_line_after(after, n);
}

// Where a full line breaks: after its last space or before its last hyphen, at or after
// column 1; -1 when it has neither.
int break_point(const char* text, int len) {
    for (int p = len - 1; p >= 1; --p)
        if (text[p] == ' ' || text[p] == '-') return p;
    return -1;
}

// The number list on the bottom row: answers false when left with Esc.
bool read_numbers(bool scraps, const char* path, number_list& list) {
    put_text(bottom_row, 1,
             scraps ? "   Scraps Available: " : "Documents Available: ", colour_highlight);
    for (;;) {
        put_text(bottom_row, list_col, list.text, colour_value);
        set_write_position(bottom_row, list_col + list.length);
        repeat_char(list_cells - list.length, horizontal, colour_frame);
        set_cursor(bottom_row, list_col + list.length);
        uint16_t k = get_key();
        if (k == key_esc) return false;
        if (k == key_enter) {
            if (list.length > 0) return true;
            int n = view_documents(path, scraps);
            number_list_clear(list);
            if (n > 0) {
                char digits[12];
                std::snprintf(digits, sizeof digits, "%d", n);
                for (const char* d = digits; *d; ++d) number_list_add(list, *d);
            }
            return true;
        }
        if (k == key_backspace) {
            number_list_backspace(list);
        } else if (!((k >= '0' && k <= '9') || k == ',') ||
                   !number_list_add(list, static_cast<char>(k))) {
            beep();
        }
    }
}

bool file_exists(const char* path) {
    uint8_t attr = 0;
    return plat::dos_get_attr(path, attr) == plat::dos_ok;
}

} // namespace

bool split_at_cursor(const addendum_cursor& at) {
    line_record* l = pool_line(at.line);
    if (!l) return false;
    int len = static_cast<int>(strnlen(l->text, line_text_max));
    if (at.col >= len) return true;
    int16_t n = alloc_line();
    if (n == no_line) return false;
    link_after(at.line, n, l->flags, l->text + at.col);
    l->flags &= static_cast<uint8_t>(~line_para_end);
    l->text[at.col] = 0;
    return true;
}

int insert_addendum_text(addendum_cursor& at, const char* text) {
    if (!split_at_cursor(at)) return 0;
    line_record* l = pool_line(at.line);
    int added = 0;
    std::string pending = text;
    std::string line(l->text, strnlen(l->text, line_text_max));
    if (at.col < static_cast<int>(line.size())) line.resize(static_cast<size_t>(at.col));
    for (;;) {
        // Into the line while the column is at most 76.
        size_t fit = static_cast<size_t>(last_col + 1) - line.size();
        line += pending.substr(0, fit);
        pending.erase(0, fit < pending.size() ? fit : pending.size());
        if (pending.empty()) break;
        // The line is full: it breaks at its last space or hyphen, else at column 77.
        std::string rest;
        int p = break_point(line.c_str(), static_cast<int>(line.size()));
        if (p >= 0) {
            rest =
                line.substr(static_cast<size_t>(line[static_cast<size_t>(p)] == ' ' ? p + 1 : p));
            line.resize(static_cast<size_t>(p));
        }
        int16_t n = alloc_line();
        if (n == no_line) { // the pool is used up: the text stops here
            line += rest;
            break;
        }
        std::snprintf(l->text, sizeof l->text, "%s", line.c_str());
        const uint8_t flags = l->flags;
        l->flags &= static_cast<uint8_t>(~line_para_end);
        link_after(at.line, n, flags, "");
        at.line = n;
        l = pool_line(n);
        ++added;
        pending = rest + pending;
        line.clear();
    }
    if (line.size() > static_cast<size_t>(line_text_max)) line.resize(line_text_max);
    std::snprintf(l->text, sizeof l->text, "%s", line.c_str());
    at.col = static_cast<int>(line.size());
    return added;
}

namespace {

// The first string of every listed document, the second and later after a space, at the
// cursor; answers the lines the cursor moved down, or -1 when nothing went in.
int put_documents(const char* path, const number_list& list, addendum_cursor& at) {
    int numbers[number_list_max];
    const int count = number_list_numbers(list, numbers, number_list_max);
    int moved = -1;
    for (int k = 0; k < count; ++k) {
        char** doc = read_doc(path, numbers[k]);
        if (doc && doc[0] && doc[0][0]) {
            std::string text = moved < 0 ? std::string(doc[0]) : " " + std::string(doc[0]);
            moved = (moved < 0 ? 0 : moved) + insert_addendum_text(at, text.c_str());
        }
        free_doc(doc);
    }
    return moved;
}

} // namespace

int insert_documents(bool scraps, addendum_cursor& at) {
    auto& store = document_store();
    if (at.section < 0 || at.section >= section_count || !pool_line(at.line)) return -1;
    // The section's field names the document file; the list keeps the current row clear.
    char field[doc_field_size];
    std::snprintf(field, sizeof field, "%s", store.field);
    const int field_row = store.field_row;
    set_document_place(section_table[at.section].name, at.row);

    const doc_kind kind = scraps ? doc_kind::scraps : doc_kind::documents;
    char path[path_buffer_size];
    int moved = -1;
    if (!doc_file_path(kind, path) || !file_exists(path)) {
        put_text(bottom_row, 10, "No Documents Available", colour_message);
    } else {
        const bool held = holds_doc_claim(kind, path);
        check_doc_file(kind, path);
        save_window(whole);
        number_list list;
        const bool go = read_numbers(scraps, path, list);
        restore_window(whole);
        if (go) moved = put_documents(path, list, at);
        if (!held) release_doc_claim(kind);
    }
    set_document_place(field, field_row);
    return moved;
}
