// qshel's built-in file selector: lists the reports (files with the form code as extension)
// of the data location, opens the chosen one in the data-entry program, starts a new one,
// or ends the session. The model and its key handling are kept apart from the drawing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shell {

struct report_entry {
    std::string name; // "SMITH.KVT"
    uint32_t size = 0;
    uint16_t date = 0, time = 0; // DOS packed
};

struct selector_model {
    std::string form;   // form code, the reports' extension
    std::string folder; // the data location as shown, "C:\KVT\DATA\"
    std::vector<report_entry> reports;
    int selected = 0;
    int top = 0;          // first report shown
    int rows = 16;        // list rows on the screen
    bool naming = false;  // typing the name of a new report
    std::string typed;    // the new name so far (up to 8 characters)
    std::string existing; // while naming: the report the new name names already, whose
                          // opening is asked for; empty when no question is open
    std::string message;  // shown on the message line until the next key
};

enum class selector_step { stay, refused, open, quit };

// Key values as the programs use them: the character code, or the scan code x 256.
uint16_t key_value(uint16_t bios_word);

// Answers one key. On `open`, `chosen` is the report's file name. A new name that names a
// listed report (in any letter case) asks first whether to open that report: Y or Enter
// opens it, N or Esc goes back to the name.
selector_step selector_key(selector_model& m, uint16_t key, std::string& chosen);

// The question shown while `existing` is set: "SMITH.KVT exists already. Open it <Y/N>? Y".
std::string existing_question(const selector_model& m);

// The DOS search pattern for the reports of location DATPATH ("C:\KVT\DATA\*.KVT"); the
// "0:" fields stand for MASPATH's, empty ones for the current drive or directory.
std::string report_pattern(const uint8_t* settings);
std::string data_folder(const uint8_t* settings);

// Finds the first or next matching file; answers 0 or a DOS error.
struct report_finder {
    std::function<int(const std::string& pattern, report_entry& out)> first;
    std::function<int(report_entry& out)> next;
};
report_finder platform_finder();

// The reports that match `pattern`, sorted by name.
std::vector<report_entry> list_reports(const std::string& pattern, const report_finder& find);

// The command that opens `report` in the data-entry program (program entry 1).
std::string open_command(const uint8_t* settings, const std::string& report);

// Runs the selector on the screen and keyboard of the personality; leaves the next command
// in the block (nothing when the user quits). Answers the exit code, 0.
int run_selector(uint8_t* block);

} // namespace shell
