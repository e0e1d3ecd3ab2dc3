// Building the main menu's table from the PAK files that exist for each letter, tried in the
// order of their names, with their titles and printer marks.
#include "print/menu_table.h"

#include "common/paths.h"
#include "print/heapdump.h"
#include "print/pak_table.h"
#include "print/token_replace.h"

#include <cstdio>
#include <cstring>

namespace {

// Keeps the main menu's table in one static object and fills it by trying PAK files for each
// letter, with substitutes for some of them. Entries are built in letter order because the
// substitute for D depends on what was found for C. Pointers handed out stay valid after a rebuild
// but then show the new contents.
menu_table_state& state() {
    static menu_table_state s;
    return s;
}

// Tries the PAK named `name` in the PAK directory for entry `e`: true when it exists.
bool try_pak(menu_entry& e, const char* name) {
    const char* path = build_location_path(PAKPATH, name);
    // Stored before the file is tried, so after a failure the entry still names the last path
    // tried; the error for letter A reports it.
    std::snprintf(e.path, sizeof e.path, "%s", path ? path : "");
    int16_t printer = mark_no_printer;
    char* title = read_pak_title(e.path, printer);
    if (title == nullptr) return false;
    std::snprintf(e.title, sizeof e.title, "%s", title);
    // The title is a heap block that must be released here, once its text is copied into the
    // entry.
    heap_release(title);
    e.printer = printer;
    e.has_pak = true;
    e.offered = true;
    return true;
}

void single_page(menu_entry& e, const char* title) {
    // Clears the path that the failed try for the letter's own PAK left behind.
    e.path[0] = '\0';
    std::snprintf(e.title, sizeof e.title, "%s", title);
    e.printer = mark_single_page;
    e.offered = true;
}

void not_offered(menu_entry& e) {
    e = menu_entry{};
}

} // namespace

menu_table_state& menu_table() {
    return state();
}

void free_menu_table() {
    state() = menu_table_state{};
}

const menu_entry* menu_letter_entry(int letter) {
    if (letter < 'A' || letter >= 'A' + menu_letters) return nullptr;
    return &state().entry[letter - 'A'];
}

char last_offered_letter() {
    for (int i = menu_letters - 1; i > 0; --i)
        if (state().entry[i].offered) return static_cast<char>('A' + i);
    return 'A';
}

void build_menu_table() {
    free_menu_table();
    menu_entry* e = state().entry;
    if (!try_pak(e[0], "KVT-A.PAK") && !try_pak(e[0], "KVT0.PAK")) {
        pak_reader r;
        std::snprintf(r.path, sizeof r.path, "%s", e[0].path);
        errmsg(no_find_a_pak, r);
    }
    if (!try_pak(e[1], "KVT-B.PAK")) single_page(e[1], "Single page menu for above item A.");

    char client_name[replace_buffer_size];
    const char* client = replace("KVT&CLIENT&.PAK", client_name, replace_buffer_size);
    // The first file that exists wins, and a null client name skips the second try.
    if (!try_pak(e[2], "KVT-C.PAK") && !(client && try_pak(e[2], client)) &&
        !try_pak(e[2], "KVT-X.PAK"))
        not_offered(e[2]);

    if (!try_pak(e[3], "KVT-D.PAK")) {
        if (e[2].has_pak)
            single_page(e[3], "Single page menu for above item C.");
        else
            not_offered(e[3]);
    }
    for (int i = 4; i < menu_letters; ++i) {
        char name[] = "KVT-?.PAK";
        // Index 4 is the question mark, so i = 4 gives "KVT-E.PAK".
        name[4] = static_cast<char>('A' + i);
        if (!try_pak(e[i], name)) not_offered(e[i]);
    }
}
