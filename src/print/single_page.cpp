// Listing and drawing the blocks of a PAK on the single-page menu.
#include "print/single_page.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/screen.h"
#include "print/formatted_output.h"
#include "print/menu_lines.h"
#include "print/menu_screens.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/print_state.h"

#include <cstdio>

namespace {

// Lists the blocks of the loaded PAK under letters, up to 26 a screen, draws the current screen
// and packs the selection for the stateline. list_blocks must run first, and again after a change
// of page or PAK: the drawing code, find_bi and store_selection read the letters, screens and
// bounds it leaves in single_page_state. For a listed block `selected` holds the choice and
// `block` the resulting print flag, so code that changes one must bring the other along.
constexpr int two_columns_from = 15; // listed blocks drawn in two columns
constexpr int counts_from = 27;      // listed blocks that take more than one screen

bool listed(const pak_block& b) {
    return b.title != nullptr && !b.hidden;
}

void put_title_centred(int row, const char* title, int colour) {
    char text[79];
    std::snprintf(text, sizeof text, "%.78s", title);
    put_text_centred(row, text, colour);
}

} // namespace

single_page_state& current_spage() {
    // Only 1 picks the second state; other values fall back to the first.
    return print_menus().spage[st.sp_menu == 1 ? 1 : 0];
}

void list_blocks(single_page_state& s) {
    const pak_table_state& t = pak_table();
    s.last_block = pak_block_count() - 1;
    s.num_shown = 0;
    for (int j = 0; j <= s.last_block; ++j)
        if (listed(t.block[j])) ++s.num_shown;
    // An empty list still has one screen, as -1 divided by the letters per screen truncates to 0.
    // With 26 letters, 27 listed blocks give 2.
    s.maxpage = (s.num_shown - 1) / menu_page_letters + 1;
    if (s.page < 1 || s.page > s.maxpage) s.page = 1;
    s.ablock = 0;
    // Starting at 'Z' makes the first listed block wrap to 'A' and open screen 1.
    char letter = 'Z';
    int screen = 0;
    // '@' comes just before 'A', so the drawing loop does nothing for a screen without blocks.
    char last_letter = '@';
    // The loop covers the whole table, not just the loaded blocks, so that entries left by a
    // longer PAK are cleared.
    for (int j = 0; j < pak_blocks_max; ++j) {
        const pak_block& b = t.block[j];
        s.shown[j] = 0;
        s.shownpg[j] = 0;
        if (j > s.last_block || b.title == nullptr) {
            s.selected[j] = 0;
            s.block[j] = 0;
        } else if (b.hidden) {
            // A hidden block prints without being selected, which keeps it out of the selected
            // count and the stored selection.
            s.selected[j] = 0;
            s.block[j] = 1;
        } else {
            letter = letter == 'Z' ? 'A' : static_cast<char>(letter + 1);
            if (letter == 'A') ++screen;
            s.shown[j] = letter;
            s.shownpg[j] = static_cast<uint8_t>(screen);
            if (screen == s.page) {
                // With 30 listed blocks and page 2, ablock is the index of the 27th listed block
                // and menuend becomes 'D'.
                if (letter == 'A') s.ablock = j;
                last_letter = letter;
            }
            s.block[j] = s.selected[j];
        }
    }
    s.menuend = s.page < s.maxpage ? 'Z' : last_letter;
}

int find_bi(int letter) {
    const single_page_state& s = current_spage();
    // Letters repeat on each screen; starting at ablock finds the one on the current screen.
    for (int j = s.ablock; j < pak_blocks_max; ++j)
        if (s.shown[j] == letter) return j;
    error("find_bi()");
}

int selected_count(const single_page_state& s) {
    int n = 0;
    for (uint8_t v : s.selected) n += v ? 1 : 0;
    return n;
}

void show_page_letter(char letter) {
    const single_page_state& s = current_spage();
    int j = find_bi(letter);
    int colour = s.selected[j] ? colour_highlight : colour_background;
    const char* title = pak_table().block[j].title;
    // One column fills rows 6 to 19, which is room for 14 blocks above the divider in row 20.
    if (s.num_shown < two_columns_from) {
        int row = letter - 'A' + 6;
        clear_area(colour_background, row, 14, row, 78);
        put_char_at(row, 14, letter, colour);
        put_text_n(row, 16, title, colour, 63);
        return;
    }
    // The left column takes the extra letter of an odd count: with menuend 'O', h is 'H', so A-H
    // go left in rows 6-13 and I-O go right from row 6. A full screen ends in row 18, leaving row
    // 19 for the counts.
    char h = static_cast<char>('A' + (s.menuend - 'A') / 2);
    bool left = letter <= h;
    int row = left ? letter - 'A' + 6 : letter - h + 5;
    int col = left ? 2 : 42;
    clear_area(colour_background, row, col, row, col + 36);
    put_char_at(row, col, letter, colour);
    put_text_n(row, col + 2, title, colour, 35);
}

void show_page_counts() {
    const single_page_state& s = current_spage();
    if (s.num_shown < counts_from) return;
    put_formatted(19, 19, colour_background, "Menu screen %d of %d", s.page, s.maxpage);
    put_formatted(19, 44, colour_background, "Selected: %3d out of %3d", selected_count(s),
                  s.num_shown);
}

void show_single_page_menu(bool prompt) {
    single_page_state& s = current_spage();
    list_blocks(s);
    clear_screen(colour_background);
    st.menu = 2;
    draw_box(0, 2, 79, 23, "", colour_background);
    draw_divider({20, 0, 1, 79});
    draw_divider({5, 0, 1, 79});
    if (s.num_shown >= two_columns_from) draw_divider({5, 40, 2, 16});
    show_version();
    put_text_centred(0, "*** SINGLE PAGE PRINT-MENU [KVT Form] ***", colour_title);
    if (const menu_entry* e = menu_letter_entry(st.menu_letter))
        put_title_centred(4, e->title, colour_background);
    miscinfo(3);
    for (char l = 'A'; l <= s.menuend; ++l) show_page_letter(l);
    show_page_counts();
    if (prompt) show_prompt_line();
    put_text(22, 1,
             s.num_shown >= counts_from ? "Enter: _  A-  PgUp/Dn Select   RETURN Execute   ESC Exit"
                                        : "Enter: _  A-  Select   RETURN Execute   ESC Exit",
             colour_background);
    // Column 13 follows the "A-" of the prompt and completes the range, such as A-O; the cursor
    // then goes to the underscore in column 8.
    put_char_at(22, 13, s.menuend, colour_background);
    put_text(22, 68, "ALT-H HELP", colour_background);
    set_cursor(22, 8);
}

void store_selection() {
    const single_page_state& s = current_spage();
    for (int k = 0; k < selection_count; ++k) {
        unsigned mask = 0;
        for (int j = 0; j < pak_blocks_max; ++j)
            if (s.shown[j] == 'A' + k && s.selected[j] && s.shownpg[j] >= 1)
                mask |= 1u << (s.shownpg[j] - 1);
        // Each letter gets one character with a bit per screen: C selected on screens 1 and 3
        // gives 1 + 4 = 5, stored as 'E'. Five bits keep the result between '@' and '_'.
        st.sp_selection[k] = static_cast<char>('@' + (mask & 0x1F));
    }
    st.sp_selection[selection_count] = '\0';
    st.sp_screen = static_cast<int16_t>(s.page);
}

void restore_selection() {
    single_page_state& s = current_spage();
    // The page is set before list_blocks, which puts an out-of-range value back to 1 and assigns
    // the letters needed for decoding.
    s.page = st.sp_screen;
    list_blocks(s);
    for (int j = 0; j < pak_blocks_max; ++j) {
        if (s.shown[j] == 0) continue;
        unsigned mask = static_cast<unsigned char>(st.sp_selection[s.shown[j] - 'A']) - '@';
        // For 'E' the mask is 5, so the letter's blocks on screens 1 and 3 are selected and the
        // one on screen 2 is not.
        s.selected[j] = (mask >> (s.shownpg[j] - 1)) & 1;
        // list_blocks copied the selection from before the restore, so the print flag is set
        // again.
        s.block[j] = s.selected[j];
    }
}
