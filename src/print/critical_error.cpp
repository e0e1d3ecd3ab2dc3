// The critical-error panel: what DOS reports for a failed device operation, the panel drawn
// over the saved screen, and the Retry / Fail / Quit answer.
#include "print/critical_error.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/text.h"
#include "common/windows.h"
#include "platform/dos_files.h"
#include "platform/session.h"
#include "platform/video.h"
#include "print/formatted_output.h"
#include "print/frame_state.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// A failed device operation comes in as a DOS error number and goes out as the user's answer,
// retry or fail. The number and the device name are first turned into the record DOS would give a
// critical-error handler, then the panel shows that record and waits for a key. Until the screen
// has been installed, a failure is answered with fail and nothing is drawn. Quit gives the caller
// no answer: it ends the process.
constexpr int panel_top = 3;
constexpr int panel_left = 18;
constexpr int value_col = 44;

// Rows 4 to 20 between the frame sides.
constexpr const char* panel_rows[] = {
    " The following error has occurred:     ", "                                       ",
    "                                       ", " Device name.............              ",
    " DOS critical error......              ", " Device attribute word...              ",
    " Extended error..........              ", " Error class.............              ",
    " Action..................              ", " Locus...................              ",
    "                                       ", " Please correct problem and press [R], ",
    " or press [F] if problem cannot be     ", " fixed, or press [Q] to abort program. ",
    " NOTE: Pressing [Q] may leave any work ", " in an unknown state.                  ",
    "        (R)etry (F)ail (Q)uit?         ",
};
// The length of each string in panel_rows, and of the top and bottom edges. The right side stands
// straight only while every text keeps this length; the sides are then in columns 18 and 58.
constexpr int panel_inner = 39;
// Follows from the number of texts: 17 rows below row 3 put the bottom edge in row 21. The values
// are written to fixed rows, so a text added in the middle would shift the labels away from them.
constexpr int panel_bottom = panel_top + 1 + static_cast<int>(std::size(panel_rows));

// Indexed by the critical-error code. The two empty places, 13 and 14, are shown under the general
// name that critical_error_name() falls back to.
constexpr const char* error_names[16] = {
    "WRITE-PROTECTED",
    "UNKNOWN UNIT",
    "DEVICE NOT READY",
    "UNKNOWN COMMAND",
    "(CRC) ERROR IN DATA",
    "BAD REQUEST STRUCTURE LENGTH",
    "SEEK ERROR",
    "UNKNOWN MEDIA TYPE",
    "SECTOR NOT FOUND",
    "PRINTER OUT OF PAPER",
    "WRITE FAULT",
    "READ FAULT",
    "GENERAL FAILURE",
    nullptr,
    nullptr,
    "INVALID DISK CHANGE",
};

// DOS's extended error class, suggested action and locus for each critical-error code.
struct extended_info {
    uint8_t error_class, action, locus;
};
enum : uint8_t {
    class_out_of_resource = 1,
    class_temporary = 2,
    class_internal = 4,
    class_hardware = 5,
    class_media = 11,
    class_unknown = 13
};
enum : uint8_t { action_retry = 1, action_abort = 4, action_immediate_abort = 5, action_user = 7 };
enum : uint8_t { locus_unknown = 1, locus_block = 2, locus_serial = 4 };
// In the same order as error_names, so that one code picks both the name and these three values; a
// change to one table must be matched in the other.
constexpr extended_info extended[16] = {
    {class_media, action_user, locus_block},                 // write-protected
    {class_internal, action_immediate_abort, locus_unknown}, // unknown unit
    {class_hardware, action_user, locus_unknown},            // not ready
    {class_internal, action_immediate_abort, locus_unknown}, // unknown command
    {class_media, action_abort, locus_block},                // CRC
    {class_internal, action_immediate_abort, locus_unknown}, // request length
    {class_hardware, action_retry, locus_block},             // seek
    {class_media, action_user, locus_block},                 // unknown media
    {class_media, action_abort, locus_block},                // sector not found
    {class_temporary, action_user, locus_serial},            // out of paper
    {class_hardware, action_abort, locus_unknown},           // write fault
    {class_hardware, action_abort, locus_unknown},           // read fault
    {class_unknown, action_abort, locus_unknown},            // general failure
    {class_unknown, action_abort, locus_unknown},
    {class_unknown, action_abort, locus_unknown},
    {class_media, action_user, locus_block}, // invalid disk change
};
// Taken off a DOS error to get the code: 28 gives 9, printer out of paper.
constexpr int dos_first_critical = 19; // DOS error of critical-error code 0

constexpr const char* character_devices[] = {"CON", "PRN",  "LPT1", "LPT2", "LPT3",
                                             "AUX", "COM1", "COM2", "NUL"};

// The device name a DOS path stands for (its last component without extension or colon, in
// capitals) when it is a character device; else empty. `name` holds 9 bytes.
void character_device(const char* path, char* name) {
    // A copy, because the closing colon is cut off in place; a longer path is cut to 127
    // characters.
    char copy[128];
    std::snprintf(copy, sizeof copy, "%s", path);
    size_t n = std::strlen(copy);
    // Done before the search for the last component: with its colon still there, "PRN:" would
    // leave an empty string behind the colon.
    if (n > 0 && copy[n - 1] == ':') copy[n - 1] = 0; // "PRN:"
    const char* last = copy;
    for (const char* p = copy; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') last = p + 1;
    char base[9] = {};
    // Stops at the extension, so "C:\LPT1.TXT" gives LPT1 and counts as the device, as in DOS. The
    // zeroed array with its ninth byte keeps the name terminated.
    for (size_t k = 0; last[k] && last[k] != '.' && k < 8; ++k)
        base[k] = static_cast<char>(to_upper(static_cast<uint8_t>(last[k])));
    name[0] = 0;
    for (const char* d : character_devices)
        if (std::strcmp(base, d) == 0) std::snprintf(name, 9, "%s", d);
}

// The frame and the texts go first, since they fill the whole panel; the values are then written
// over the blanks behind the labels.
void draw_panel(const critical_error_info& e) {
    char edge[panel_inner + 1];
    std::memset(edge, 196, panel_inner);
    edge[panel_inner] = 0;
    put_formatted(panel_top, panel_left, colour_message, "%c%s%c", 218, edge, 191);
    int row = panel_top + 1;
    for (const char* text : panel_rows)
        put_formatted(row++, panel_left, colour_message, "%c%s%c", 179, text, 179);
    put_formatted(panel_bottom, panel_left, colour_message, "%c%s%c", 192, edge, 217);

    put_formatted(5, 23, colour_total, "%s", critical_error_name(e.error_code & 0xFF));
    // The top bit of the word tells a character device from a disk. For a disk the low byte is the
    // drive counted from 0, so 2 is shown as C.
    if (e.device_error_word & 0x8000)
        put_formatted(7, value_col, colour_total, "%.8s", e.device_name);
    else
        put_formatted(7, value_col, colour_total, "Drive %c:", 'A' + (e.device_error_word & 0xFF));
    put_formatted(8, value_col, colour_total, "%u", unsigned{e.error_code});
    put_formatted(9, value_col, colour_total, "0x%x", unsigned{e.device_attribute});
    put_formatted(10, value_col, colour_total, "%u", unsigned{e.extended_error});
    put_formatted(11, value_col, colour_total, "%u", unsigned{e.error_class});
    put_formatted(12, value_col, colour_total, "%u", unsigned{e.action});
    put_formatted(13, value_col, colour_total, "%u", unsigned{e.locus});
}

} // namespace

const char* critical_error_name(int code) {
    // The range is tested before the table is read, so any number may be passed; callers always
    // get a string, never null.
    if (code >= 0 && code < 16 && error_names[code]) return error_names[code];
    return "DOS ERROR";
}

critical_answer critical_error_screen(const critical_error_info& e) {
    int first, last;
    // The shape is kept here and put back separately after the window is restored.
    plat::bios_get_cursor_shape(first, last);
    const window_rect whole{0, 0, 24, 79};
    save_window(whole); // the cursor is read and kept with the screen
    draw_panel(e);
    beep();
    set_cursor(20, 50);
    set_cursor_shape(0, 7);
    for (;;) {
        uint16_t k = to_upper(get_key());
        if (k == 'R' || k == 'F' || k == 'Q') {
            // The screen and the cursor shape are put back before the answer is acted on, so Quit
            // also leaves the program with the panel gone.
            restore_window(whole);
            set_cursor_shape(first, last);
            if (k == 'R') return critical_answer::retry;
            if (k == 'F') return critical_answer::fail;
            plat::exit_process(critical_quit_exit_code);
        }
        beep();
    }
}

void install_critical_error_screen() {
    print_frame().critical_installed = true;
}

// Builds the record from the error number, which gives the code and its class, action and locus,
// and from the device name, which decides between the character device and disk forms of the word.
critical_error_info describe_device_error(int dos_error, const char* device) {
    critical_error_info e;
    // An error below 19 has no critical-error code of its own and is shown as 12, general failure;
    // its own number is still kept as the extended error.
    int code = dos_error >= dos_first_critical ? dos_error - dos_first_critical : 12;
    if (dos_error == 34) code = 15; // DOS 3 invalid disk change
    e.error_code = static_cast<uint16_t>(code & 0xFF);
    e.extended_error = static_cast<uint16_t>(dos_error);
    // A full disk has its own class, action and locus, whatever the table holds for its code.
    if (dos_error == plat::err_disk_full) {
        e.error_class = class_out_of_resource;
        e.action = action_abort;
        e.locus = locus_block;
    } else {
        // A code past the table takes the values of general failure, though its name is then the
        // general one.
        const extended_info& x = extended[code < 16 ? code : 12];
        e.error_class = x.error_class;
        e.action = x.action;
        e.locus = x.locus;
    }

    // AH: write (bit 0) unless a read failed, retry and fail allowed (bits 4 and 3), and for
    // a disk the data area (bits 1-2); AL: the drive.
    uint16_t word = (dos_error == plat::err_read_fault ? 0x0000 : 0x0100) | 0x1800;
    char name[9];
    // A null device counts as an empty name, which is no character device, so the error is laid to
    // the current drive.
    character_device(device ? device : "", name);
    if (name[0]) {
        // A failed write to PRN gives 0x9900: 0x0100 for the write, 0x1800 for the answers allowed
        // and 0x8000 for the device.
        word |= 0x8000;
        e.device_attribute = 0x8000;
        // Padded with blanks to eight characters, the way DOS keeps device names.
        std::snprintf(e.device_name, sizeof e.device_name, "%-8s", name);
    } else {
        int drive = plat::dos_get_drive();
        // A drive letter in the path wins over the current drive. The second character is read
        // only after a letter was found, so an empty string is not read past its end.
        if (device && is_letter(static_cast<uint8_t>(device[0])) && device[1] == ':')
            drive = to_upper(static_cast<uint8_t>(device[0])) - 'A';
        // A failed write on C gives 0x1F02, and a failed read there 0x1E02.
        word |= 0x0600 | static_cast<uint16_t>(drive & 0xFF);
    }
    e.device_error_word = word;
    return e;
}

// The way in for code whose device operation failed; on retry it is the caller that must repeat
// the operation.
critical_answer device_error(int dos_error, const char* device) {
    if (!print_frame().critical_installed) return critical_answer::fail;
    return critical_error_screen(describe_device_error(dos_error, device));
}
