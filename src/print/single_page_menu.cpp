// The single-page menu's keys and its print run.
#include "print/single_page_menu.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/text.h"
#include "print/build_pak.h"
#include "print/doprint.h"
#include "print/info_screen.h"
#include "print/menu_lines.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/pak_run.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"
#include "print/single_page.h"
#include "print/stop_key.h"
#include "print/stop_question.h"

#include <cstdio>

namespace {

// Both ways out of single_page_run come here. Going back to 'F' matters after Alt-0: the 'N' set
// there would otherwise turn the next run of nine copies into an endless one.
void end_of_run() {
    printer_end();
    prtclose();
    set_outdev_name("");
    st.dev_block = 255;
    st.dev_com = 255;
    st.inf_copies_f = 'F';
}

int first_selected(const single_page_state& s) {
    for (int j = 0; j < pak_blocks_max; ++j)
        if (s.selected[j]) return j;
    return -1;
}

// The letter must be one the menu offers, because the index from find_bi is used as it comes.
// first_selected reads selected but the print loop reads block, so both are set together.
void toggle(char letter) {
    single_page_state& s = current_spage();
    int j = find_bi(letter);
    s.selected[j] = s.selected[j] ? 0 : 1;
    s.block[j] = s.selected[j];
    store_selection();
    show_page_letter(letter);
    show_page_counts();
}

// Wipes the letters in shown as well as the choices; select_all goes by those letters, so called
// straight after this it would choose nothing.
void clear_all(single_page_state& s) {
    for (int j = 0; j < pak_blocks_max; ++j) s.shown[j] = s.selected[j] = s.block[j] = 0;
}

void select_all(single_page_state& s) {
    for (int j = 0; j < pak_blocks_max; ++j)
        if (s.shown[j]) s.selected[j] = s.block[j] = 1;
}

// The screen after `step` screens forward or back, wrapping.
void turn_page(single_page_state& s, int step) {
    // Screens count from 1: with maxpage 3, a step of 1 from screen 3 gives 4 and then 1, and a
    // step of -1 from screen 1 gives 0 and then 3.
    s.page += step;
    if (s.page > s.maxpage) s.page = 1;
    if (s.page < 1) s.page = s.maxpage;
    store_selection();
    show_single_page_menu(false);
}

} // namespace

void single_page_run(char copies, const char* path) {
    single_page_state& s = current_spage();
    st.copies_key = copies;
    st.copies_n = static_cast<int16_t>(copies - '0');
    store_selection();
    // The prompt line may have chosen another printer than the one whose table is loaded.
    const printer_config_state& c = printer_config();
    if (st.cur_printer >= 1 && st.cur_printer <= c.printer_count)
        loadpt(c.pconfig[st.cur_printer - 1].table);
    int first = first_selected(s);
    if (first >= 0) config_ok(first);
    prtopen();
    printer_start();
    clear_working_rows();
    show_progress('1', copies);

    for (char copy = '1'; copy <= copies; ++copy) {
        if (stop_key()) break;
        show_progress_copy(copy);
        // In an endless run the ninth copy is renamed '0', which the loop then steps to '1', so
        // the limit '9' is never passed. This is also why '0' is accepted as a saved copy number
        // below.
        if (st.inf_copies_f == 'N' && copy == '9') copy = '0';
        for (int j = 0; j < pak_blocks_max; ++j) {
            bool resuming = st.resume_f != 0;
            if (resuming) {
                if (st.sp_copy_no >= '0' && st.sp_copy_no <= '9') copy = st.sp_copy_no;
                if (st.sp_item < 0 || st.sp_item >= pak_blocks_max) {
                    st.resume_f = 0;
                    continue;
                }
                // A resumed run jumps straight to the saved block. The jump repeats for as long as
                // resume_f is set, so the mark has to be cleared before the loop comes round
                // again.
                j = st.sp_item;
                show_progress_copy(copy);
            } else {
                // The position is noted before printing starts, so a run broken off inside doprint
                // leaves the copy and block it had reached in the state.
                st.sp_copy_no = copy;
                st.sp_item = static_cast<int16_t>(j);
            }
            st.align_due = 1;
            if ((first >= 0 || resuming) && s.block[j]) {
                show_progress_letter(s.shown[j] ? s.shown[j] : '*');
                // Blocks are numbered from 1 here. Esc ends the whole run, remaining copies
                // included.
                if (doprint(21, 3, path, j + 1) == key_esc) {
                    end_of_run();
                    return;
                }
            } else if (resuming) {
                st.resume_f = 0; // the block it stopped in is no longer chosen
            }
        }
    }
    end_of_run();
}

uint16_t dopmenu2() {
    put_text_centred(11, "....Loading....", colour_background);
    if (st.menu_letter == 'B')
        st.sp_menu = 0;
    else if (st.menu_letter == 'D')
        st.sp_menu = 1;
    else
        error("dopmenu2()");
    const printer_config_state& c = printer_config();
    if (st.cur_printer >= 1 && st.cur_printer <= c.printer_count)
        loadpt(c.pconfig[st.cur_printer - 1].table);
    char path[pak_path_size];
    std::snprintf(path, sizeof path, "%s", menu_table().entry[st.sp_menu == 1 ? 2 : 0].path);
    propak(path, 0, 0, 0, 0);
    if (st.resume_f) restore_selection();

    for (;;) {
        // stop_key answers 1 at once while this flag is set, so a flag left from the last run
        // would end the next one before its first copy.
        st.stop_f = 0;
        show_single_page_menu(true);
        single_page_state& s = current_spage();
        if (s.menuend < 'A') {
            warning("No single pages to select from this PAK");
            return key_esc;
        }
        for (bool again = false; !again;) {
            put_char_at(22, 8, '_', colour_background);
            set_cursor(22, 8);
            uint16_t k = to_upper(get_key());
            if (k == '^') k = key_enter;
            if (k >= 32 && k < 127) put_char_at(22, 8, k, colour_background);
            // Enter becomes the default copies digit here, ahead of the tests below, so with '2'
            // as the default it runs as if 2 had been typed.
            if (k == key_enter) k = static_cast<uint16_t>(st.copies_default);
            if (k == key_esc) return key_esc;
            if (k == key_f3) {
                if (ask_stop()) return key_f3;
            } else if (k == key_alt_h) {
                help_screen();
            } else if (k == key_alt_b) {
                if (selected_count(s) > 0) {
                    build_a_pak();
                    show_single_page_menu(true);
                } else {
                    info("You must have at least one page selected for BUILD A PAK");
                }
            } else if (k == key_pgdn && s.maxpage > 1) {
                turn_page(s, 1);
            } else if (k == key_pgup && s.maxpage > 1) {
                turn_page(s, -1);
            } else if (k >= 'A' && k <= static_cast<uint16_t>(s.menuend)) {
                toggle(static_cast<char>(k));
            } else if (k == key_shift_f9) {
                clear_all(s);
                show_single_page_menu(true);
                store_selection();
            } else if (k == key_shift_f10) {
                select_all(s);
                store_selection();
                show_single_page_menu(true);
            } else if (k == key_alt_0 || (k >= '1' && k <= '9')) {
                // Endless printing needs the digit '9', since single_page_run goes back to '0'
                // only on reaching copy '9'.
                if (k == key_alt_0) {
                    st.inf_copies_f = 'N';
                    show_single_page_menu(false);
                    k = '9';
                }
                single_page_run(static_cast<char>(k), path);
                again = true;
            } else {
                beep();
            }
        }
    }
}
