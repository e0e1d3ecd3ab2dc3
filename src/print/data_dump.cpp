// The diagnostic data dump (Ctrl-D): screens of the print state, the printer entries and
// table, the menu table, the selected PAK as loaded and with its tokens replaced, its labels,
// the page maps and the first single-page state, each waiting for a key.
#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "platform/memory_info.h"
#include "print/diagnostic_keys.h"
#include "print/formatted_output.h"
#include "print/menu_lines.h"
#include "print/menu_state.h"
#include "print/menu_table.h"
#include "print/page_map.h"
#include "print/pak_table.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/token_replace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Writes the print program's tables to the screen for reading at the keyboard, one section after
// another. One pager is shared by the sections and does the waiting: it counts line feeds and
// stops for a key when the screen is full. data_dump sets the order: the state screens, the PAK as
// stored, the PAK with replacements, then labels, page maps and single-page state. The PAK
// sections read the shared PAK table, so loadpak has to run before them. ESC skips a section,
// except at the replace question, where it ends the dump.
constexpr int dump_rows = 23; // lines written before the dump waits for a key

// Output through DOS standard output that waits for a key after each screenful.
struct pager {
    // Line feeds written since the last key. Text without one, such as a question, adds nothing.
    int lines = 0;
    pager() { start(); }
    static void start() {
        clear_screen(colour_background);
        set_cursor(0, 0);
    }
    // Keeps at most 399 characters of the expanded text and writes it in pieces that end at a line
    // feed, so one call can cross a screen boundary. With lines at 22, "\na\nb" writes the first
    // line feed, waits for a key, and puts a and b on the new screen.
    [[gnu::format(printf, 2, 3)]] void print(const char* format, ...) {
        char text[400];
        va_list ap;
        va_start(ap, format);
        std::vsnprintf(text, sizeof text, format, ap);
        va_end(ap);
        for (const char* p = text; *p;) {
            const char* nl = std::strchr(p, '\n');
            // The piece includes its line feed. Without the + 1 a piece could be empty and p would
            // never move on.
            std::string part(p, nl ? static_cast<size_t>(nl - p + 1) : std::strlen(p));
            put_stdout(part.c_str());
            p += part.size();
            if (nl && ++lines >= dump_rows) page();
        }
    }
    // Waits for a key and starts a new screen; answers the key.
    uint16_t page() {
        // The key is read before start() clears the screen, or the last lines would vanish unread.
        uint16_t k = get_key();
        lines = 0;
        start();
        return k;
    }
};

// A command or sequence with its control bytes in caret notation, so that the dump stays
// on its lines.
std::string visible(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        // Adding 64 gives the caret letter: 27 becomes ^[ and 10 becomes ^J. The unsigned cast
        // keeps bytes from 128 up out of this branch where char is signed.
        if (c < 32) {
            out += '^';
            out += static_cast<char>(c + 64);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool takes_replacement(char type) {
    // strchr also finds the terminating null, so an empty command has to be ruled out first. A, C
    // and X are absent because their text is a byte string, not text with tokens.
    return type != '\0' && std::strchr("BDEIJKORSWZ{", type) != nullptr;
}

// The path of the selected letter's PAK (of A or C for a single-page letter).
const char* selected_pak() {
    const menu_entry* e = menu_letter_entry(st.menu_letter);
    if (e && e->path[0]) return e->path;
    // An entry without a path of its own borrows one: D takes C's, any other letter A's. The
    // answer can still be empty, which data_dump checks before it offers to load.
    const menu_entry* base = menu_letter_entry(st.menu_letter == 'D' ? 'C' : 'A');
    return base ? base->path : "";
}

void state_screen(pager& out) {
    plat::memory_figures f = plat::memory_info();
    // Needed only for its address, which supplies the SS figure.
    int local = 0;
    // Cuts an address down to the form of a 16-bit segment: 0x12345678 gives 0x4567.
    auto seg = [](uint64_t a) { return static_cast<unsigned>((a >> 4) & 0xFFFF); };
    unsigned ds = seg(f.data_address);
    out.print("\nDS:%x  CS:%x  SS:%x  ES:%x\n", ds, seg(f.code_address),
              seg(reinterpret_cast<uintptr_t>(&local)), ds);
    const printer_config_state& c = printer_config();
    out.print("\n# of printers = %d   current = %d\n", c.printer_count, st.cur_printer);
    for (int i = 0; i < printer_entries_max; ++i) {
        const printer_entry& e = c.pconfig[i];
        out.print("\npconfig[%d] = %2d  %2d  %2d  %2d  <%-25.25s> >%s", i + 1, e.table, e.feed,
                  e.paper, e.device_kind, e.name.c_str(), e.device.c_str());
    }
    out.print("\n\nstateline = <%s>\n", st.stateline);
    const struct {
        const char* name;
        char value;
    } flags[] = {{"stage_f ", st.stage_f},
                 {"copies_f", st.copies_f},
                 {"queue_f ", st.queue_f},
                 {"order_f ", st.order_f},
                 {"spawn_f ", st.spawn_f}};
    // Each flag is shown as a character and as its number, so N reads 'N' 78.
    for (const auto& fl : flags) out.print("\nst.%s = '%c' %d.", fl.name, fl.value, fl.value);
    out.page();
    for (int i = 0; i < menu_letters; ++i) {
        const menu_entry& e = menu_table().entry[i];
        out.print("%c = <%-20.20s> <%-20.20s> printer %d\n", 'A' + i, e.title, e.path, e.printer);
    }
    out.page();
    const printer_table& pt = c.pt;
    out.print("\n1 %s", pt.pt_name.c_str());
    out.print("\n2 %s", pt.pt_device.c_str());
    // Numbering goes on from the name and device, which are 1 and 2. The sequences pass through
    // visible because a raw line feed in one would break the line and add to the pager's count.
    for (int i = 0; i < pt_commands; ++i)
        out.print("\n%d %s", i + 3, visible(pt.pt_cmd[i].c_str()).c_str());
    out.print("\n14 %d   %d   %d %d", pt.pt_num[0], pt.pt_num[1], pt.pt_num[2], pt.pt_num[3]);
    out.page();
}

void pak_listing(pager& out, bool replaced) {
    const pak_table_state& t = pak_table();
    // Blocks end at the first one without a title and commands at the first empty slot. The index
    // is tested before the entry is read, so a full table stops at its bound.
    for (int b = 0; b < pak_blocks_max && t.block[b].title; ++b) {
        const pak_block& blk = t.block[b];
        out.print(
            "\n%s\n---------> ord %d, rep %d, pagetype %d, draft-ptype %d, final-ptype %d   %s",
            blk.title, blk.ord, blk.rep, blk.pagetype, blk.draft_ptype, blk.final_ptype,
            blk.hidden ? "HIDDEN" : "");
        for (int c = 0; c < pak_command_slots && blk.com[c]; ++c) {
            const char* text = blk.com[c];
            char buf[replace_buffer_size];
            // The type letter is tested first, so replace runs only for types that take tokens. If
            // it answers false, the stored text is listed instead.
            if (replaced && takes_replacement(text[0]) && replace(text, buf, replace_buffer_size))
                text = buf;
            out.print("\n[%d][%d] %3u.%-3u >%s", b, c, blk.mod1[c], blk.mod2[c],
                      visible(text).c_str());
        }
    }
}

// Labels are the commands that start with ':'. They are placed by position, not through the pager,
// and so rely on the cleared screen that ask leaves behind.
void label_columns() {
    const pak_table_state& t = pak_table();
    int n = 0;
    for (int b = 0; b < pak_blocks_max && t.block[b].title; ++b)
        for (int c = 0; c < pak_command_slots && t.block[b].com[c]; ++c) {
            const char* text = t.block[b].com[c];
            if (text[0] != ':') continue;
            if (n == dump_rows * 4) return; // the screen is full
            // Fills four columns downward, 23 rows each, so at most 92 labels are shown. Label 25,
            // counted from 0, lands on row 2, column 20. The limit of 19 characters keeps
            // neighbouring columns apart.
            put_text_n(n % dump_rows, (n / dump_rows) * 20, text + 1, colour_background, 19);
            ++n;
        }
}

void page_maps(pager& out) {
    for (int n = 1; n <= page_slots; ++n) {
        const ffield* e = page_map(n);
        if (e == nullptr) continue;
        out.print("\n---------- page[%d]\nxxx -  row scol ecol format\n", n);
        // The entry marked map_end is the only thing that stops this loop, so every map must
        // contain one. It is listed too, since the test follows the print.
        for (int i = 0;; ++i) {
            out.print("%3d - %4d %4d %4d %d\n", i, e[i].row, e[i].scol, e[i].ecol, e[i].format);
            if (e[i].format == map_end) break;
        }
    }
}

void spage_listing(pager& out) {
    const single_page_state& s = print_menus().spage[0];
    // A zero byte is shown as a blank here and in the rows below, because a null character would
    // end the text early in the pager.
    out.print("\nmenuend: %c  last_block: %d  num_shown: %d  page: %d  ablock: %d  maxpage: %d\n",
              s.menuend ? s.menuend : ' ', s.last_block, s.num_shown, s.page, s.ablock, s.maxpage);
    for (int j = 0; j < pak_blocks_max; ++j)
        out.print("\n%3d - shown: %c, shownpg: %d, selected: %d, block: %d", j,
                  s.shown[j] ? s.shown[j] : ' ', s.shownpg[j], s.selected[j], s.block[j]);
}

// Asks `question` on a screen of its own; answers whether the key was not ESC.
bool ask(pager& out, const std::string& question) {
    // Printed through "%s" so that a percent sign in a PAK path is not taken as a format.
    out.print("%s", question.c_str());
    return out.page() != key_esc;
}

} // namespace

void data_dump() {
    pager out;
    state_screen(out);
    char path[pak_path_size];
    // The questions, loadpak and the comparison below all work from this copy.
    std::snprintf(path, sizeof path, "%s", selected_pak());
    const std::string pak = path;
    if (path[0] && ask(out, "Read selected pak [" + pak + "], or hit ESC to skip.")) {
        loadpak(path);
        pak_listing(out, false);
        out.page();
    }
    // With no path the dump ends here without asking. Otherwise ESC also gives up the labels, page
    // maps and single-page state that follow.
    if (!path[0] || !ask(out, "Read selected pak with replace [" + pak + "], or hit ESC to exit."))
        return;
    // Loads unless the table already holds this path, as it may after the first listing. Both
    // pak_listing and label_columns read whatever is in the table.
    if (pak_table().path[0] == '\0' || std::strcmp(pak_table().path, path) != 0) loadpak(path);
    pak_listing(out, true);
    out.page();
    if (ask(out, "List PAK labels for current pak [" + pak + "], or hit ESC to skip.")) {
        label_columns();
        out.page();
    }
    if (ask(out, "Dump page[] FFIELD data, or hit ESC to skip.")) {
        page_maps(out);
        out.page();
    }
    if (ask(out, "List spage[0] data, or hit ESC to skip.")) {
        spage_listing(out);
        out.page();
    }
}
