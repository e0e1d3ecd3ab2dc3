// Reading the printer-code file into the printer entries, defaults, name lists and printer
// table, and the choice of printer by paper.
#include "print/printer_config.h"

#include "common/paths.h"
#include "print/heapdump.h"
#include "print/messages.h"
#include "print/pak_lines.h"
#include "print/pak_table.h"
#include "print/print_hooks.h"
#include "print/print_state.h"

#include <cctype>
#include <cstring>

namespace {

// Reads the printer-code file in two ways and keeps the result in one shared state. p_init_pcd
// reads it from front to back, filling the printer entries and name lists here and the run
// defaults in st; loadpt opens it again and reads the full table of a single description.
// config_ok and apply_order_override then work from that state, so p_init_pcd has to come first
// and loadpt before the order override. The blocks are read strictly in file order, and a line of
// the wrong kind is reported as a fault.
printer_config_state& state() {
    static printer_config_state s;
    return s;
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Opens "qorv.pcd" of the PAK directory and checks its version line.
void open_pcd(pak_reader& r) {
    const char* path = build_location_path(PAKPATH, "qorv.pcd");
    if (!open_pak_reader(r, path ? path : ""))
        error("loadpaper() Paper file [%s] not found", r.path);
    check_pak_version(r);
}

// A "*" line; `eof_fault` is the fault at the end of the file.
void require_end_of_block(pak_reader& r, int eof_fault = expected_end_of_data_block) {
    int type = 0;
    heap_release(get_pak_line(r, type, false));
    // The end of the file is tested first, since it would also fail the "*" test and hide the
    // fault the caller chose.
    if (type == line_type_eof) errmsg(eof_fault, r);
    if (type != '*') errmsg(expected_end_of_data_block, r);
}

// An N line of exactly four numbers; `eof_fault` is the fault at the end of the file.
void read_four_numbers(pak_reader& r, int eof_fault) {
    int type = 0;
    int count = 0;
    // Only the line's text is released; the values stay in r.numbers, where the callers fetch
    // them.
    heap_release(get_pak_line(r, type, false, &count));
    if (type == line_type_eof) errmsg(eof_fault, r);
    if (type != 'N') errmsg(wrong_line_type, r);
    if (count != pt_numbers) errmsg(wrong_number_of_number_tokens, r);
}

// A T line's text (release with heap_release); any other line is fatal.
char* read_text_line(pak_reader& r, int eof_fault) {
    int type = 0;
    char* text = get_pak_line(r, type, false);
    if (type == line_type_eof) errmsg(eof_fault, r);
    if (type != 'T') errmsg(wrong_line_type, r);
    return text;
}

// Moves a text of the line reader into a string of the configuration.
void take_text(std::string& to, char* text) {
    // The string takes its own copy before the reader's text is released; a null text becomes an
    // empty string.
    to = text ? text : "";
    heap_release(text);
}

// One default line: its value (upper case) and whether it is locked.
char read_default(pak_reader& r, const char* values, bool& locked) {
    char* text = read_text_line(r, wrong_line_type);
    const char* p = text;
    // A first word starting with L locks the default, and the value is the first letter of the
    // next word: "LOCKED Draft" gives a locked 'D', "Draft" an unlocked one.
    locked = upper(*p) == 'L';
    if (locked) {
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    char v = upper(*p);
    heap_release(text);
    if (locked && v == '\0') errmsg(premature_end_of_line, r);
    // Without a value list the default is a copies digit. With one, '\0' needs its own test,
    // because strchr would find it as the list's terminator.
    if (values == nullptr) {
        if (v < '1' || v > '9') errmsg(number_value_out_of_range, r);
    } else if (v == '\0' || std::strchr(values, v) == nullptr) {
        errmsg(syntax_bad, r);
    }
    return v;
}

void read_defaults(pak_reader& r) {
    bool locked = false;
    char v = read_default(r, "DF", locked);
    // A locked flag is kept in lower case, so readers must fold the case before comparing, as
    // config_ok does.
    st.stage_f = locked ? lower(v) : v;
    v = read_default(r, nullptr, locked);
    st.copies_default = v;
    // A digit has no lower case, so the lock on the copies is kept in a flag of its own.
    st.copies_f = locked ? 'L' : 'N';
    v = read_default(r, "NQ", locked);
    // The letters change meaning here: Q in the file is stored as 'N' for on, and N in the file as
    // 'F' for off. A locked Q therefore ends up as 'n'. The S and N of the spawn default work the
    // same way.
    st.queue_f = v == 'Q' ? 'N' : 'F';
    if (locked) st.queue_f = lower(st.queue_f);
    v = read_default(r, "AIN", locked);
    st.order_f = locked ? lower(v) : v;
    v = read_default(r, "NS", locked);
    st.spawn_f = v == 'S' ? 'N' : 'F';
    if (locked) st.spawn_f = lower(st.spawn_f);
}

// Up to `max` T lines closed by a "*" line.
void read_name_list(pak_reader& r, std::vector<std::string>& names, int max) {
    for (;;) {
        int type = 0;
        char* text = get_pak_line(r, type, false);
        if (type == '*') {
            heap_release(text);
            return;
        }
        if (type == line_type_eof) errmsg(premature_end_of_file, r);
        // The limit is tested after the "*" line, so a list of exactly max names is accepted and
        // any further line is a fault.
        if (static_cast<int>(names.size()) == max) errmsg(expected_end_of_data_block, r);
        if (type != 'T') errmsg(wrong_line_type, r);
        names.emplace_back();
        take_text(names.back(), text);
    }
}

} // namespace

printer_config_state& printer_config() {
    return state();
}

void reset_printer_config() {
    state() = printer_config_state{};
}

void p_init_pcd() {
    printer_config_state& s = state();
    // This empties the loaded printer table too, so loadpt has to run again before the table is
    // used.
    s = printer_config_state{};

    pak_reader r;
    open_pcd(r);
    // The file must hold a line for every slot of pconfig, including the unused ones, whose table
    // number is 0.
    for (printer_entry& e : s.pconfig) {
        read_four_numbers(r, wrong_line_type);
        e.table = r.numbers[0];
        e.feed = r.numbers[1];
        e.paper = r.numbers[2];
        e.device_kind = r.numbers[3];
    }
    require_end_of_block(r);
    // Counting stops at the first table number 0: entries with tables 2, 0 and 3 make one printer.
    while (s.printer_count < printer_entries_max && s.pconfig[s.printer_count].table != 0)
        ++s.printer_count;
    read_defaults(r);
    require_end_of_block(r);

    // The names and devices of the descriptions, kept in the state while they are read.
    for (int i = 1;; ++i) {
        int type = 0;
        char* name = get_pak_line(r, type, false);
        if (type == '*') {
            heap_release(name);
            break;
        }
        if (type == line_type_eof) errmsg(premature_end_of_file, r);
        if (type != 'T') errmsg(wrong_line_type, r);
        s.description_names.emplace_back();
        take_text(s.description_names.back(), name);
        s.description_devices.emplace_back();
        take_text(s.description_devices.back(), read_text_line(r, premature_end_of_file));
        if (i > printer_descriptions_max) errmsg(to_many_printers_defined, r);
        // The description's commands and numbers are passed over here; loadpt reads them when the
        // printer is used.
        if (skip_blocks(1, r) != 0) errmsg(premature_end_of_file, r);
    }
    int described = static_cast<int>(s.description_names.size());
    for (int i = 0; i < s.printer_count; ++i) {
        printer_entry& e = s.pconfig[i];
        // Table numbers count from 1. An entry that points past the descriptions gets no name or
        // device but still counts as a printer.
        if (e.table >= 1 && e.table <= described) {
            e.name = s.description_names[e.table - 1];
            e.device = s.description_devices[e.table - 1];
        }
    }
    s.description_names.clear();
    s.description_devices.clear();
    read_name_list(r, s.device_kind_names, name_list_max);
    read_name_list(r, s.second_names, name_list_max);
    read_name_list(r, s.feed_names, name_list_max);
    read_name_list(r, s.paper_names, paper_names_max);
    close_pak_reader(r);
}

int loadpt(int n) {
    printer_table& pt = state().pt;
    pt = printer_table{};
    pak_reader r;
    open_pcd(r);
    if (n < 1 || n > printer_descriptions_max)
        error("loadpt() Bad config table value? location=%d", n);
    // Two blocks, the entries and the defaults, come before the descriptions, and n - 1
    // descriptions before the wanted one. For n = 3 that makes 2 + 2 = 4 blocks, which is n + 1.
    if (skip_blocks(n + 1, r) != 0) errmsg(premature_end_of_file, r);
    take_text(pt.pt_name, read_text_line(r, premature_end_of_file));
    take_text(pt.pt_device, read_text_line(r, premature_end_of_file));
    // "LPT1:" is kept as "LPT1"; the device in the printer entry stays as the file has it.
    if (!pt.pt_device.empty() && pt.pt_device.back() == ':') pt.pt_device.pop_back();
    for (std::string& cmd : pt.pt_cmd) {
        int type = 0;
        char* text = get_pak_line(r, type, true);
        if (type == line_type_eof) errmsg(premature_end_of_file, r);
        if (std::strchr("BCSWZ", type) == nullptr) errmsg(wrong_line_type, r);
        take_text(cmd, text);
    }
    read_four_numbers(r, premature_end_of_file);
    for (int i = 0; i < pt_numbers; ++i) pt.pt_num[i] = r.numbers[i];
    require_end_of_block(r, premature_end_of_file);
    close_pak_reader(r);
    return n;
}

void config_ok(int block) {
    if (upper(static_cast<char>(st.config_f)) == 'F') return;
    if (block < 0 || block >= pak_blocks_max || pak_table().block[block].title == nullptr) return;
    const pak_block& b = pak_table().block[block];
    int16_t paper = 0;
    switch (upper(st.stage_f)) {
    case 'D': paper = b.draft_ptype; break;
    case 'F': paper = b.final_ptype; break;
    default: error("config_ok()");
    }
    printer_config_state& s = state();
    int cur = st.cur_printer;
    // A current printer that already has the right paper stays, even when an earlier entry has it
    // too. Otherwise the first entry with that paper is taken.
    if (cur >= 1 && cur <= s.printer_count && s.pconfig[cur - 1].paper == paper) return;
    for (int i = 1; i <= s.printer_count; ++i) {
        if (s.pconfig[i - 1].paper != paper) continue;
        const print_hooks_state& h = print_hooks();
        bool was_open = h.output_open();
        // An open output is closed while the old printer is still current and opened again only
        // after the new table is loaded.
        if (was_open) h.close_output();
        st.cur_printer = static_cast<int16_t>(i);
        loadpt(s.pconfig[i - 1].table);
        if (was_open) h.open_output();
        break;
    }
    // Reached also when no printer has the paper; the current one is then kept.
    print_hooks().redraw_printer();
}

char apply_order_override() {
    char before = st.order_f;
    const printer_table& pt = state().pt;
    // The override needs a third table number of 3 and a ninth command of at least two characters,
    // the second of which names the order. A resumed run keeps the order it already has.
    if (pt.pt_num[2] != 3 || st.resume_f || pt.pt_cmd[8].size() < 2) return before;
    char o = upper(pt.pt_cmd[8][1]);
    if (o == 'A' || o == 'I' || o == 'N') st.order_f = o;
    // The order from before the call is returned whether or not it was changed, so print_run can
    // put it back without a test.
    return before;
}
