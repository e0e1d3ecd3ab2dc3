// Loading a PAK file into the block table, its page order, and the head read for the menu.
#include "print/pak_table.h"

#include "print/heapdump.h"
#include "print/messages.h"
#include "print/print_state.h"
#include "print/printer_config.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Keeps the one block table that the print run works from, and fills it from a PAK file. loadpak
// empties the table, reads title, N line and commands block by block, and then lets set_pakorder
// rearrange the result. The table owns the heap texts it points to, so reordering moves pointers,
// and emptying a block releases them. read_pak_title shares the N line reader but leaves the table
// alone. Format faults go to errmsg, which ends the program, so the code after a check can rely on
// it.
pak_table_state& state() {
    static pak_table_state s;
    return s;
}

void free_block(pak_block& b) {
    heap_release(b.title);
    for (char* c : b.com) heap_release(c);
    // Resetting the whole block drops the released pointers along with the numbers, so
    // pak_block_count no longer sees it.
    b = pak_block{};
}

// Command types a block may hold.
bool is_command_type(int t) {
    return t != 0 && std::strchr(":ABCDEGIJKLOPSWXZ{", t) != nullptr;
}

// The N line after a block title.
void read_block_numbers(pak_reader& r, pak_block& b) {
    int type = 0;
    int count = 0;
    // The text of the line is not needed; its values are taken from r.numbers.
    heap_release(get_pak_line(r, type, false, &count));
    if (type == line_type_eof) errmsg(premature_end_of_file, r);
    if (type != 'N') errmsg(wrong_line_type, r);
    if (count != 5) errmsg(wrong_number_of_number_tokens, r);
    b.ord = r.numbers[0];
    b.rep = r.numbers[1];
    b.pagetype = r.numbers[2];
    b.draft_ptype = r.numbers[3];
    b.final_ptype = r.numbers[4];
    // A rep of 0 marks the end for pak_block_count, so a loaded block must have at least 1.
    if (b.rep <= 0) errmsg(pak_copies_out_of_range, r);
}

// The command lines of a block up to its "*".
void read_block_commands(pak_reader& r, pak_block& b) {
    for (int lines = 1;; ++lines) {
        int type = 0;
        char* text = get_pak_line(r, type, true);
        if (type == line_type_eof) errmsg(premature_end_of_file, r);
        // The closing "*" counts as a line too. Slot 34 is the last that can be filled, so slot 35
        // stays null and ends the scans over the commands.
        if (lines > pak_lines_per_block) {
            heap_release(text);
            errmsg(too_many_commands, r);
        }
        if (type == '*') {
            heap_release(text);
            return;
        }
        if (!is_command_type(type)) {
            heap_release(text);
            errmsg(wrong_line_type, r);
        }
        // Seven non-zero values and a last one that the terminating zero may stand for.
        if (type == 'A' && std::strlen(text) < 8) {
            heap_release(text);
            errmsg(type_a_args_wrong, r);
        }
        int slot = lines - 1;
        b.com[slot] = text;
        b.mod1[slot] = r.mod1;
        b.mod2[slot] = r.mod2;
    }
}

void swap_blocks(int i, int j) {
    // Copies pointers only; each text still has one owner after the swap, and nothing is released.
    pak_block t = state().block[i];
    state().block[i] = state().block[j];
    state().block[j] = t;
}

} // namespace

pak_table_state& pak_table() {
    return state();
}

void free_pak_table() {
    for (pak_block& b : state().block) free_block(b);
}

int pak_block_count() {
    int n = 0;
    while (n < pak_blocks_max && state().block[n].rep > 0) ++n;
    return n;
}

void loadpak(const char* path) {
    // The old texts are released before `path` is read, so `path` must not point into one of them.
    free_pak_table();
    std::snprintf(state().path, sizeof state().path, "%s", path);
    pak_reader r;
    if (!open_pak_reader(r, path)) error("loadpak() PAK file [%s] not found", r.path);
    check_pak_version(r);
    int t = next_pak_line_type(r);
    if (t == 0) errmsg(premature_end_of_file, r);
    if (t != 'T') errmsg(wrong_line_type, r);
    for (int i = 0;; ++i) {
        int type = 0;
        char* title = get_pak_line(r, type, false);
        // The file may end only here, between blocks; inside a block the readers treat it as a
        // fault.
        if (type == line_type_eof) break;
        // Tested after the end of the file, so a PAK with exactly 105 blocks still loads.
        if (i == pak_blocks_max) {
            heap_release(title);
            errmsg(too_many_pak_blocks, r);
        }
        if (type != 'T' && type != 'H') {
            heap_release(title);
            errmsg(wrong_line_type, r);
        }
        pak_block& b = state().block[i];
        b.title = title;
        b.hidden = type == 'H' ? 1 : 0;
        read_block_numbers(r, b);
        read_block_commands(r, b);
    }
    close_pak_reader(r);
    set_pakorder();
}

void set_pakorder() {
    int count = pak_block_count();
    int last = count - 1;
    switch (std::toupper(static_cast<unsigned char>(st.order_f))) {
    case 'N': break;
    case 'I':
        for (int i = 0, j = last; i < j; ++i, --j) swap_blocks(i, j);
        break;
    case 'A':
        // Puts the block with ord i + 1 at index i, looking only at later blocks. Ords 2, 0, 1
        // become 1, 0, 2 and then 1, 2, 0, which leaves the ord 0 block last, where emptying it
        // does not cut the run short.
        for (int i = 0; i < last; ++i) {
            for (int j = i + 1; j <= last; ++j) {
                if (state().block[j].ord == i + 1) {
                    swap_blocks(i, j);
                    break;
                }
            }
        }
        // An emptied block keeps its numbers, so later blocks are still counted.
        for (int i = 0; i <= last; ++i) {
            pak_block& b = state().block[i];
            if (b.ord != 0) continue;
            heap_release(b.title);
            b.title = nullptr;
            for (int c = 0; c < pak_command_slots; ++c) {
                heap_release(b.com[c]);
                b.com[c] = nullptr;
            }
        }
        break;
    default: error("set_pakorder()");
    }
}

char* read_pak_title(const char* path, int16_t& printer) {
    pak_reader r;
    // Set before the file is opened, so the caller gets -902 on each early return and for a PAK
    // without blocks.
    printer = -902;
    if (!open_pak_reader(r, path)) return nullptr;
    check_pak_version(r);
    // The title line itself is read with its text.
    int type = 0;
    char* title = get_pak_line(r, type, false);
    if (type == line_type_eof) errmsg(premature_end_of_file, r);
    if (type != 'T') {
        heap_release(title);
        errmsg(wrong_line_type, r);
    }
    char* block_title = get_pak_line(r, type, false);
    heap_release(block_title);
    if (type != line_type_eof) {
        if (type != 'T' && type != 'H') errmsg(wrong_line_type, r);
        // Receives numbers only and no texts, so nothing in it needs releasing.
        pak_block b;
        read_block_numbers(r, b);
        const printer_config_state& c = printer_config();
        for (int i = 1; i <= c.printer_count; ++i) {
            if (c.pconfig[i - 1].paper == b.final_ptype) {
                // Printer entries are numbered from 1, while pconfig is indexed from 0.
                printer = static_cast<int16_t>(i);
                break;
            }
        }
    }
    close_pak_reader(r);
    return title;
}
