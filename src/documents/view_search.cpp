// Searching a document file from the list window: the prompt for the string, the
// "Searching...(   )" box with the number being searched, and the comparison in capitals.
#include "documents/view_search.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/screen.h"
#include "common/text.h"
#include "common/windows.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/documents_hooks.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr window_rect box_area{10, 10, 15, 71}; // the box over columns 10 to 70 and its shadow
constexpr int box_row = 12;

void open_box(int colour) {
    save_window(box_area);
    draw_box(10, 10, 70, 14, "", colour);
}

std::string capitals(const char* s) {
    std::string out(s);
    // The cast to uint8_t keeps characters above 127 from reaching to_upper as negative numbers
    // where char is signed.
    for (char& c : out) c = static_cast<char>(to_upper(static_cast<uint8_t>(c)));
    return out;
}

// Walks the null-terminated array of strings until one matches. Only the document side is put in
// capitals here, so `text` must be in capitals already, and a string split over two entries is not
// found.
bool holds(char* const* doc, const char* text) {
    for (char* const* p = doc; *p; ++p)
        if (capitals(*p).find(text) != std::string::npos) return true;
    return false;
}

} // namespace

bool ask_search(doc_search& s) {
    char text[search_text_max + 1] = {};
    open_box(11);
    put_text(box_row, 12, "Doc Find String:", colour_highlight);
    documents_hooks().prompt(box_row, 29, search_text_max, text, sizeof text);
    restore_window(box_area);
    // Ends the text at 40 characters even if the prompt filled the whole buffer.
    text[search_text_max] = 0;
    std::snprintf(s.text, sizeof s.text, "%s", capitals(text).c_str());
    // `found` is not reset here, so a new string is looked for after the last hit, not from
    // document 1.
    return s.text[0] != 0;
}

void find_next(doc_search& s, const char* path, int& first, int per_page) {
    if (!s.text[0] || per_page < 1) return;
    open_box(9);
    put_text(box_row, 31, "Searching...(   )", colour_message);
    const int count = count_docs(path);
    for (int n = s.found + 1; n <= count; ++n) {
        char number[8];
        // The modulo keeps the number within the three cells between the parentheses: document
        // 1005 shows as "  5".
        std::snprintf(number, sizeof number, "%3d", n % 1000);
        put_text(box_row, 44, number, colour_message);
        char** doc = read_doc(path, n);
        if (!doc) break;
        bool hit = holds(doc, s.text);
        // Freed before the hit is acted on, so neither way out of the loop leaves the document
        // allocated.
        free_doc(doc);
        if (hit) {
            s.found = n;
            // Integer division rounds down to the start of the page: with 10 per page, document 23
            // gives 22 / 10 * 10 + 1 = 21.
            first = (n - 1) / per_page * per_page + 1;
            break;
        }
    }
    restore_window(box_area);
}
