// The status, top, printer-list, prompt and progress lines of the print menus.
#include "print/menu_lines.h"

#include "common/colours.h"
#include "common/screen.h"
#include "print/menu_state.h"
#include "print/menu_table.h"
#include "print/messages.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Draws the single lines that the print menus share, with the working rows chosen by st.menu,
// which must therefore be set first. Showing the prompt line does more than draw: it can change
// st.cur_printer, which the device line and the printer list read, so on a full redraw it has to
// come before them. The progress functions keep their last values in the menu state, from which
// the whole line can be drawn again.
bool locked(char flag) {
    return std::islower(static_cast<unsigned char>(flag)) != 0;
}

// Stops at column 78 so that the frame's right edge in column 79 survives. A negative row is
// ignored.
void clear_row(int row, int from) {
    if (row >= 0) clear_area(colour_background, row, from, row, 78);
}

// An index out of range gives an empty text, so an entry whose feed or paper number has no name
// can still be listed.
const char* name_at(const std::vector<std::string>& names, int i) {
    return i >= 0 && i < static_cast<int>(names.size()) ? names[i].c_str() : "";
}

// The text of the prompt line for printer entry `n` by its device kind, or null.
const char* ready_text(int n) {
    const printer_config_state& c = printer_config();
    if (n < 1 || n > c.printer_count) return nullptr;
    switch (c.pconfig[n - 1].device_kind) {
    case device_none: return "Press RETURN to process selected PAK.";
    case device_file: return "When file media ready, press RETURN to process selected PAK.";
    case device_printer: return "When printer ready, press RETURN to process selected PAK.";
    case device_page_printer:
        return "When LASER printer ready, press RETURN to process selected PAK.";
    default: return nullptr;
    }
}

bool printer_number(int mark) {
    return mark >= 1 && mark <= printer_config().printer_count;
}

void put_progress_char(int col, char c) {
    put_char_at(entry_row(), col, c, colour_background);
}

} // namespace

int prompt_row() {
    return st.menu == 2 ? 21 : 14;
}

int entry_row() {
    return st.menu == 2 ? 22 : 15;
}

void clear_working_rows() {
    clear_row(prompt_row(), 1);
    clear_row(entry_row(), 1);
}

void miscinfo(int row) {
    clear_row(row, 1);
    const int c = colour_background;
    if (st.diag_keys) {
        put_text(row, 1, "T", c);
        if (st.resume_f) {
            put_text(row, 3, "Run-", c);
            put_char_at(row, 7, st.stateline[0], c);
        }
    }
    if (print_menus().x_flag) put_text(row, 10, "X", c);
    if (st.inf_copies_f == 'N') put_text(row, 12, "Inf copies", c);
    if (st.config_f == 'F') put_text(row, 24, "Config LOCKED", c);
    // A lower-case flag is locked and shows nothing. An unlocked value other than the three below
    // ends the program through error().
    if (!locked(st.order_f)) {
        switch (st.order_f) {
        case 'N': put_text(row, 39, "Order NORM", c); break;
        case 'A': put_text(row, 39, "Order ALT ", c); break;
        case 'I': put_text(row, 39, "Order INV ", c); break;
        default: error("miscinfo()");
        }
    }
    if (!locked(st.queue_f) && st.queue_f == 'N') put_text(row, 51, "Q ON", c);
    if (!locked(st.stage_f)) {
        if (st.stage_f == 'F') put_text(row, 57, "Stage FINAL", c);
        if (st.stage_f == 'D') put_text(row, 57, "Stage DRAFT", c);
    }
    // Here the letter L in either case is the lock, unlike the flags above, where lower case
    // itself locks.
    if (std::toupper(static_cast<unsigned char>(st.copies_f)) != 'L') {
        char text[16];
        std::snprintf(text, sizeof text, "Copies %c", static_cast<char>(st.copies_default));
        put_text(row, 70, text, c);
    }
}

void show_top_line() {
    clear_row(1, 1);
    const printer_config_state& cfg = printer_config();
    std::string device;
    // Printer numbers count from 1 and the array from 0. A number out of range leaves the device
    // text empty instead of reading past the entries.
    if (st.cur_printer >= 1 && st.cur_printer <= cfg.printer_count)
        device = cfg.pconfig[st.cur_printer - 1].device;
    const char* outdev = output_channel().outdev_name;
    if (*outdev) device += std::string("  ") + outdev;
    put_text_n(1, 5, device.c_str(), colour_background, 70);
    const char* name = print_session().report_name;
    int n = static_cast<int>(std::strlen(name));
    // The name is set flush right, ending in column 74: 8 characters start at 75 - 8 = 67. A
    // longer name than 70 keeps its first 70 characters and starts in column 5. Drawn after the
    // device, it covers the device text where the two meet.
    if (n > 70) n = 70;
    put_text_n(1, 75 - n, name, colour_background, n);
    if (st.pak_trace) put_text(0, 0, "PAK TRACE", colour_background);
}

void show_printer_list(int row, int col) {
    put_text(row, col,
             "CURRENT PRINTER CONFIGURATION (PRINTER / FEED / PAPER):", colour_background);
    const printer_config_state& c = printer_config();
    for (int i = 1; i <= c.printer_count; ++i) {
        const printer_entry& e = c.pconfig[i - 1];
        int colour = i == st.cur_printer ? colour_highlight : colour_background;
        clear_row(row + i, col);
        put_char_at(row + i, col + 2, '0' + i, colour);
        std::string text = e.name + " / " + name_at(c.feed_names, e.feed) + " / " +
                           name_at(c.paper_names, e.paper);
        // With the list at column 3 the text starts in column 7, and 71 characters end in column
        // 77, inside the frame.
        put_text_n(row + i, col + 4, text.c_str(), colour, 71);
    }
}

void redraw_printer_lines() {
    show_top_line();
    if (st.menu == 1) show_printer_list(17, 3);
}

void show_prompt_line() {
    int row = prompt_row();
    if (st.resume_f) return;
    clear_row(row, 10);
    // With checking locked, the letter's printer mark is not looked at and the current printer
    // stays as it is.
    if (st.config_f == 'F') {
        put_text(row, 10, "Press RETURN to process selected PAK.", colour_background);
        return;
    }
    const menu_entry* e = menu_letter_entry(st.menu_letter);
    int mark = e ? e->printer : mark_no_printer;
    const char* text = nullptr;
    if (mark == mark_no_printer) {
        put_text(row, 10, "!!! No match up printer to this PAKs' first page !!!", colour_message);
        return;
    }
    if (mark == mark_single_page) {
        // A single-page letter has no PAK of its own: D stands for the pages of C, any other
        // letter for those of A. The printer is taken from that letter's entry, and the current
        // one is kept when the entry has no valid number.
        char base = st.menu_letter == 'D' ? 'C' : 'A';
        const menu_entry* b = menu_letter_entry(base);
        int n = b && printer_number(b->printer) ? b->printer : st.cur_printer;
        if (printer_number(n)) st.cur_printer = static_cast<int16_t>(n);
        if (st.menu == 1) {
            char list[] = "Press RETURN for list of pages from above PAK  .";
            // The array ends with a blank, the period and NUL, so size - 3 is the blank before the
            // period; for D the line ends "PAK C."
            list[sizeof list - 3] = base;
            put_text(row, 10, list, colour_background);
            return;
        }
        text = ready_text(n);
    } else if (printer_number(mark)) {
        st.cur_printer = static_cast<int16_t>(mark);
        text = ready_text(mark);
    }
    if (text) put_text(row, 10, text, colour_background);
}

void show_progress(char copy, char copies) {
    print_menus_state& m = print_menus();
    m.progress_copy = copy;
    m.progress_copies = copies;
    // A new progress line starts without a page letter, so that the one from an earlier run does
    // not show.
    m.progress_letter = ' ';
    show_progress_again();
}

void show_progress_copy(char copy) {
    print_menus().progress_copy = copy;
    put_progress_char(17, copy);
}

void show_progress_letter(char letter) {
    print_menus().progress_letter = letter;
    put_progress_char(24, letter);
}

void show_progress_again() {
    int row = entry_row();
    const print_menus_state& m = print_menus();
    // The text starts in column 3, so its # signs fall on columns 17 and 22, and column 24 is a
    // blank before the dots. A change of wording must move these columns, and those in the two
    // single-character updates, with it.
    put_text(row, 3, "PRINTING COPY # OF #   ......   Hit P anytime to stop printing",
             colour_background);
    put_char_at(row, 17, m.progress_copy, colour_background);
    put_char_at(row, 22, m.progress_copies, colour_background);
    put_char_at(row, 24, m.progress_letter, colour_background);
}
