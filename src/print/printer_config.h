// Printer configuration: the printer entries, defaults and name lists read from the
// printer-code file "qorv.pcd", the printer table of the current printer, and the choice of
// the printer whose paper fits a PAK block.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int printer_entries_max = 5;
inline constexpr int printer_descriptions_max = 10;
inline constexpr int pt_commands = 11;
inline constexpr int pt_numbers = 4;
inline constexpr int name_list_max = 14;
inline constexpr int paper_names_max = 99;

// Device kinds of a printer entry.
enum device_kind_value : int16_t {
    device_none = 0,
    device_file = 1,
    device_printer = 2,
    device_page_printer = 3,
};

// One printer entry of `pconfig`.
struct printer_entry {
    int16_t table = 0; // printer description 1-10; 0 = entry unused
    int16_t feed = 0;  // index into the feed names
    int16_t paper = 0; // index into the paper names
    int16_t device_kind = 0;
    std::string name;   // the description's name line
    std::string device; // the description's device line
};

// The current printer description, loaded by `loadpt`.
struct printer_table {
    std::string pt_name;
    std::string pt_device;           // a ":" that ended it dropped
    std::string pt_cmd[pt_commands]; // each with its type letter in front
    int16_t pt_num[pt_numbers] = {};
};

struct printer_config_state {
    printer_entry pconfig[printer_entries_max]; // entries 1-5 at 0-4
    int printer_count = 0;
    std::vector<std::string> device_kind_names;
    std::vector<std::string> second_names; // read, not used
    std::vector<std::string> feed_names;
    std::vector<std::string> paper_names;
    printer_table pt;
    // Scratch while the configuration is read: the name and device of each description.
    std::vector<std::string> description_names;
    std::vector<std::string> description_devices;
};

printer_config_state& printer_config();
// Tests: an empty configuration and no hooks.
void reset_printer_config();

// Frees the old configuration and reads the configuration part of "qorv.pcd" in the PAK
// directory; the defaults go into `st`. Every fault in the file ends the program.
void p_init_pcd();
// Loads printer description `n` (1-10) into the printer table and answers `n`.
int loadpt(int n);
// Makes current the first printer entry whose paper is the one block `block` of the loaded
// PAK needs: its `draft_ptype` in the draft stage, its `final_ptype` in the final stage.
// Nothing happens while configuration checking is off, or for a block the table lacks.
void config_ok(int block);
// The page order of a print run: a page printer's table (kind 3) names it with the first
// character of its alignment mark (A, I or N), unless the run is resumed. Answers the order
// to restore when the run ends.
char apply_order_override();
