// The single-page menu's list of the blocks of a PAK: letters and screens given to the blocks
// that are not hidden, the screen drawn with its frame and counts, the block under a letter,
// and the selection as the stateline carries it.
#pragma once
#include "print/menu_state.h"

// The single-page state of the menu in use (st.sp_menu).
single_page_state& current_spage();
// Gives letters and screens to the blocks of the loaded PAK: `num_shown`, `last_block`,
// `maxpage`, `ablock` and `menuend` of screen `page` ('@' when it lists nothing). Hidden
// blocks are always printed; a listed block is printed when it is selected.
void list_blocks(single_page_state& s);
// Draws the single-page menu screen (the blocks listed first), with the prompt line when
// `prompt` is set.
void show_single_page_menu(bool prompt);
// Redraws one letter of the current screen and the counts line.
void show_page_letter(char letter);
void show_page_counts();
// The index of the block listed under `letter` on the current screen; none ends the program.
int find_bi(int letter);
// The number of selected blocks among all 105.
int selected_count(const single_page_state& s);
// Writes the selection and the current screen into the state the stateline carries, and takes
// them back from it on a resumed run (the blocks listed first).
void store_selection();
void restore_selection();
