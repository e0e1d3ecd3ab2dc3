// The main menu's key loop and the print run it starts.
#include "print/print_menu_loop.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/text.h"
#include "form/report_file.h"
#include "print/config_menu.h"
#include "print/critical_error.h"
#include "print/diagnostic_keys.h"
#include "print/doprint.h"
#include "print/formatted_output.h"
#include "print/hidden_switch.h"
#include "print/info_screen.h"
#include "print/menu_lines.h"
#include "print/menu_screens.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/p_init.h"
#include "print/pak_run.h"
#include "print/pak_table.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"
#include "print/single_page_menu.h"
#include "print/stateline.h"
#include "print/stop_key.h"
#include "print/stop_question.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Shows the main menu, turns each key into a selection, a setting, another menu or a print run,
// and starts over until the loop is left. Before the first key, print_menu_loop gives argument 2
// to take_stateline, which can mark the process as resuming a run and replay keys that the menu
// then reads like typed ones. print_run does the printing: it loads the printer table, prepares
// the PAK, opens the output, calls doprint once per copy and closes again. The functions pass the
// selected letter, the printer, the copy and the resume flag through the shared st.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Loads the printer table of the current printer entry, when there is one.
void load_current_table() {
    const printer_config_state& c = printer_config();
    // cur_printer counts from 1, while pconfig is indexed from 0. A number outside the list falls
    // back to printer 1; with no printers at all, nothing is loaded.
    if (st.cur_printer < 1 || st.cur_printer > c.printer_count) {
        if (c.printer_count == 0) return;
        st.cur_printer = 1;
    }
    loadpt(c.pconfig[st.cur_printer - 1].table);
}

void push_two_f3() {
    push_key(key_f3);
    push_key(key_f3);
}

// The return command of the interrupted run, from arguments 3 and 4.
void restore_return_command(int argc, const char* const* argv) {
    // Only with exactly five arguments are 3 and 4 joined by a blank; otherwise argument 3 stands
    // alone, or the text is empty. The result goes both to the shell's area and to the session's
    // copy, so the two agree.
    char text[command_area_size];
    if (argc == 5)
        std::snprintf(text, sizeof text, "%s %s", argv[3], argv[4]);
    else
        std::snprintf(text, sizeof text, "%s", argc > 3 ? argv[3] : "");
    write_return_command(text);
    std::snprintf(print_session().return_command, sizeof print_session().return_command, "%s",
                  text);
}

void take_stateline(int argc, const char* const* argv, bool queue) {
    const char* arg = argv[2];
    switch (upper(arg[0])) {
    case 'C':
        st.resume_f = 1;
        set_stateline(arg);
        push_two_f3();
        replay_keys();
        get_stateline_data();
        break;
    case 'F': {
        // The stateline stored in the report's header comes first.
        char header_line[stateline_size] = {};
        header_text(report().kept, rh::print_state, rh::print_state_size, header_line,
                    sizeof header_line);
        // The header's stateline wins. The argument counts only when something follows its letter,
        // so a bare "F" with no stored stateline resumes nothing and the menu starts as usual.
        const char* stored = header_line[0] ? header_line : std::strlen(arg) > 1 ? arg : nullptr;
        if (stored == nullptr) break;
        set_stateline(stored);
        st.queue_f = 'F';
        st.resume_f = 1;
        push_two_f3();
        replay_keys();
        get_stateline_data();
        break;
    }
    case 'J':
        st.resume_f = 1;
        set_stateline(arg);
        if (queue) push_two_f3();
        replay_keys();
        get_stateline_data();
        restore_return_command(argc, argv);
        break;
    case 'K':
        // Unlike C, F and J, this case leaves resume_f at 0: the keys are replayed, but no run is
        // continued.
        set_stateline(arg);
        replay_keys();
        break;
    default: {
        // No DOS command tail is longer; a longer argument would overflow the box.
        char shown[command_area_size];
        std::snprintf(shown, sizeof shown, "%s", arg);
        warning("Bad argv[2] <%s>", shown);
    }
    }
}

void show_arguments(int argc, const char* const* argv) {
    for (int i = 0; i < argc; ++i) {
        char line[200];
        // The precision of 150 keeps a long argument from pushing the closing bracket and the line
        // feed out of the 200 bytes.
        std::snprintf(line, sizeof line, "argv[%d] <%.150s>\n", i, argv[i]);
        put_stdout(line);
    }
    put_text(24, 65, "* Hit RETURN *", colour_background);
    // Typed keys only: the replayed menu keys stay for the menu.
    while (get_typed_key() != key_enter) {
    }
}

bool letter_has_pak(int letter) {
    const menu_entry* e = menu_letter_entry(letter);
    return e && e->has_pak;
}

bool letter_offered(int letter) {
    const menu_entry* e = menu_letter_entry(letter);
    return e && e->offered;
}

// The next offered letter from the selected one in `step` direction, wrapping.
void move_selection(int step) {
    int last = last_offered_letter();
    int letter = st.menu_letter;
    // The bound ends the search when no letter is offered. With D as the last offered letter, a
    // step down from D gives E, which wraps to A; a step up from A wraps to D.
    for (int i = 0; i < menu_letters; ++i) {
        letter += step;
        if (letter > last) letter = 'A';
        if (letter < 'A') letter = last;
        if (letter_offered(letter)) break;
    }
    st.menu_letter = static_cast<int16_t>(letter);
}

// Character 255 or 254, then the three hidden letters: toggles the diagnostic keys.
void hidden_sequence() {
    for (const char* p = hidden_key_letters; *p; ++p) {
        // The first wrong key ends the sequence and is used up; it does not reach the menu.
        uint16_t k = get_key();
        if (to_upper(k) != static_cast<uint16_t>(*p)) {
            beep();
            return;
        }
    }
    st.diag_keys = st.diag_keys ? 0 : 1;
    unlock_flags();
}

// RETURN on B without a PAK of its own, or on D when C has a PAK and D none.
bool opens_single_page_menu() {
    if (st.menu_letter == 'B') return !letter_has_pak('B');
    if (st.menu_letter == 'D') return letter_has_pak('C') && !letter_has_pak('D');
    return false;
}

void end_of_loop(bool message) {
    clear_screen(colour_background);
    if (message) {
        put_text(12, 33, "Exiting print...", colour_background);
        set_cursor(12, 49);
    }
    free_print_tables();
}

} // namespace

void print_run(char copies) {
    const menu_entry* e = menu_letter_entry(st.menu_letter);
    if (e == nullptr || !e->has_pak) return;
    char path[pak_path_size];
    std::snprintf(path, sizeof path, "%s", e->path);
    st.copies_key = copies;
    st.copies_n = static_cast<int16_t>(copies - '0');
    st.align_due = 1;
    clear_working_rows();
    show_progress('1', copies);

    // The table must be loaded before apply_order_override, which reads its numbers and commands.
    load_current_table();
    char order = apply_order_override();
    propak(path, 0, 0, 0, 0);
    // config_ok may switch to another printer and load its table, so it runs before the output is
    // opened.
    config_ok(0);
    prtopen();
    printer_start();

    for (char j = '1'; j <= copies && !stop_key(); ++j) {
        // A resumed run takes its copy from the saved copy_no instead of starting at '1'.
        if (st.resume_f) j = st.copy_no;
        show_progress_copy(j);
        // An infinite run is started with copies '9'. Its ninth copy is numbered '0', so ++j gives
        // '1' and the count goes round 1 to 8, 0, 1 without passing '9'; only the stop key or ESC
        // from doprint ends it.
        if (st.inf_copies_f == 'N' && j == '9') j = '0';
        st.copy_no = j;
        if (doprint(14, 3, path, -2) == key_esc) break;
    }

    // The end sequence needs the output still open, so it comes before prtclose.
    printer_end();
    prtclose();
    // The table's print order holds for this run only; the order from before it comes back.
    st.order_f = order;
    set_outdev_name("");
    // Back to "none", so that the next run does not take over this run's D command.
    st.dev_block = 255;
    st.dev_com = 255;
    st.inf_copies_f = 'F';
}

void print_menu_loop(int argc, const char* const* argv, bool queue) {
    clear_screen(colour_background);
    install_critical_error_screen();
    // Cleared first, because take_stateline sets resume_f only in the cases that continue a run.
    st.resume_f = 0;
    st.stateline[0] = '\0';
    if (argc >= 3) take_stateline(argc, argv, queue);
    if (st.resume_f) load_current_table();
    st.stateline[0] = upper(st.stateline[0]);
    if (diagnostic_variable_set()) {
        st.diag_keys = 1;
        unlock_flags();
    }
    if (st.pak_trace) show_arguments(argc, argv);

    for (;;) {
        st.menu = 1;
        show_main_menu(true);
        // A stop left by the last run, for example by a program that could not be spawned, must
        // not end the next one.
        st.stop_f = 0;
        uint16_t k = to_upper(get_key());
        if (k == '^') k = key_enter;
        if (k >= 32 && k < 127) put_char_at(15, 10, k, colour_background);
        // With the diagnostic keys on, diagnostic_key sees the key before the menu does; a key it
        // handles goes straight back to redrawing.
        if (st.diag_keys && diagnostic_key(k)) continue;

        if (k == 255 || k == 254) {
            hidden_sequence();
        } else if (k == key_alt_h) {
            help_screen();
        } else if (k == key_alt_t) {
            info_screen();
        } else if (k == key_alt_7 && st.diag_keys) {
            st.pak_trace = st.pak_trace ? 0 : 1;
        } else if (k >= 'A' && k <= static_cast<uint16_t>(last_offered_letter())) {
            // Letters up to the last offered one are tested before S, so S opens the configuration
            // menu only while that last letter comes before it.
            if (letter_offered(k))
                st.menu_letter = static_cast<int16_t>(k);
            else
                beep();
        } else if (k == key_up || k == key_f5 || k == key_ctrl_e) {
            move_selection(-1);
        } else if (k == key_down || k == key_f9 || k == key_ctrl_x) {
            move_selection(1);
        } else if (k == key_alt_a) {
            int count = printer_config().printer_count;
            // After the last printer comes 1 again: with three printers, 3 goes to 1. The table is
            // not loaded here, since print_run loads it.
            st.cur_printer = static_cast<int16_t>(st.cur_printer >= count ? 1 : st.cur_printer + 1);
        } else if (k == key_alt_c) {
            st.config_f = st.config_f == 'N' ? 'F' : 'N';
        } else if (k == 'S') {
            // F3 in the configuration menu leaves the whole loop, without the stop question or the
            // exit message.
            if (config_menu(0) == key_f3) {
                end_of_loop(false);
                return;
            }
        } else if (k == key_f3 || k == key_esc) {
            if (ask_stop()) break;
        } else if (k == key_enter && opens_single_page_menu()) {
            // This test stands before the copies branch, which would otherwise turn RETURN into
            // the default copies digit.
            if (dopmenu2() == key_f3) break;
        } else {
            if (k == key_enter) k = static_cast<uint16_t>(st.copies_default);
            if (k == key_alt_0) {
                st.inf_copies_f = 'N';
                show_main_menu(true);
                k = '9';
            }
            if (k >= '1' && k <= '9' && letter_has_pak(st.menu_letter))
                print_run(static_cast<char>(k));
            else
                beep();
        }
    }
    end_of_loop(true);
}
