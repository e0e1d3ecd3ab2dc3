// The report file shared by both programs: the kept header, the checksum, reading (with the
// version-4 conversion), opening or setting up a report for the data-entry program, and
// saving with the free-space question. A save writes a complete new file beside the old
// one and only then puts it in the old one's place (after linking the backup to the old one).
#pragma once
#include "form/report_header.h"
#include "form/version_conversion.h"

#include <cstddef>
#include <cstdint>

inline constexpr int report_name_size = 80;

// The editor's current place: page letter, screen number within the letter (from 0) and
// field number within the screen (from 0, -1 for none).
struct report_position {
    int letter = 0;
    int screen = 0;
    int field = -1;
};

struct report_file_state {
    report_header kept;    // the header as last read, or set up for a new report
    uint8_t checksum = 0;  // accumulator of the last read or write
    int value_counter = 0; // values read so far, inserted ones included
    insert_node* insertions = nullptr;
    // Document numbers: the last documents placed into F-1-2 and D-1-4; the third is 0.
    uint16_t client_doc = 0;
    uint16_t appr_doc = 0;
    uint16_t rappr_doc = 0;
    // The saved position open_report found on a form page ("ABCD"); valid or not.
    bool saved_valid = false;
    report_position saved;
    // The stateline stored into the header by the print program; empty in the editor.
    char print_state[rh::print_state_size] = {};
    // The report name (first argument, extension included): names the companion files.
    char name[report_name_size] = {};
    // Tests: free space of a drive letter in place of the DOS answer, and a call made when
    // a new file is complete and closed, just before it replaces the old one.
    int32_t (*free_space)(char letter) = nullptr;
    void (*before_replace)(const char* temp_path) = nullptr;
    // The file that the last failed save could not write: the report, or its backup.
    char failed_path[report_name_size] = {};
};

report_file_state& report();
// A fresh state: the kept header all zeros, no name, no hooks.
void reset_report_file();

// Keeps the report name (cut to fit) for the companion files.
void set_report_name(const char* name);

// One value byte into the checksum accumulator: the byte as a signed number, its
// remainder divided by 8 (with the byte's sign), added with wrap-around.
uint8_t checksum_step(uint8_t acc, uint8_t byte);

// Reads a report file into the values and the kept header. 0 when every value was read.
int read_report(const char* path);
// Loads the report at `path` for the data-entry program: 1 when an existing report was
// loaded (see saved_valid for its position), 0 when a new, empty report was set up because
// there is no such file. Ends the program (exit code 1) for a file in an old format, and
// for a file that exists but gives no usable report, which is left as it is.
int open_report(const char* path);
// What a save of the report came to.
enum class save_outcome {
    written,
    given_up, // the user answered A at the disk-full question: nothing written or renamed
    failed,   // not written (failed_path names the file); the old file unchanged
};
// Saves the report to `path`: shows "Saving...", asks while the drive lacks the room, and
// writes the whole file. With `backup`, an existing old file is kept under the backup name
// (an earlier backup deleted) just before the new one takes its place.
save_outcome save_report_file(const char* path, bool backup);
// save_report_file without backup: 0 when written, or when the user gave up at the
// disk-full question (the old file unchanged); 1 when it could not be written (the old file
// unchanged).
int save_report(const char* path);
// Size in bytes of the file save_report would write.
uint32_t report_size();
