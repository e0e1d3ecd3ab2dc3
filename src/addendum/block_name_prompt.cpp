// The block file name prompt: its box and list, the keys of its input, and the full name made
// from what was typed. A name never reaches past the drive's folder (the DOS layer refuses
// such paths) and never names a device; the extension always ends in "D", so no report,
// addendum or other file of the system can be read, written or deleted as a block file.
#include "addendum/block_name_prompt.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/windows.h"
#include "platform/devices.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int box_left = 26, box_top = 8, box_right = 51, box_bottom = 23;
constexpr int prompt_row = 10, input_row = 11, input_col = 29, message_row = 12;
// The ten list rows run from 13 to 22, right above the bottom edge at 23. A stem of 8 from column
// 33 ends at column 40, so an extension at 42 stays apart from it.
constexpr int list_row = 13, list_col = 33, ext_col = 42, page_size = 10;
constexpr int name_part_max = 8, ext_part_max = 3;
constexpr window_rect full_screen{0, 0, 24, 79};

bool letter_or_digit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Where the last part of a path starts: after its last backslash or drive colon.
size_t last_part(const std::string& s) {
    // Each separator found overwrites the one before, so the last one counts: "C:\DOC\A" gives 7.
    // Without a separator the whole string is the part, and after a trailing one the part is
    // empty.
    size_t at = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\\' || (s[i] == ':' && i == 1)) at = i + 1;
    return at;
}

std::string directory_of(const std::string& pattern) {
    // The trailing backslash or colon is kept, so that a name can be appended directly.
    return pattern.substr(0, last_part(pattern));
}

// The extension of the last part (after its first "."), or "" when it has none.
std::string extension_of(const std::string& path) {
    const size_t part = last_part(path);
    // The search starts at the last part, so a dot in a directory's name is not taken for the
    // start of an extension.
    const size_t dot = path.find('.', part);
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

std::string stem_of(const std::string& path) {
    const size_t part = last_part(path);
    const size_t dot = path.find('.', part);
    return path.substr(part, dot == std::string::npos ? std::string::npos : dot - part);
}

bool wild(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

bool is_directory(const std::string& path) {
    uint8_t attr = 0;
    // An empty or wildcard path is ruled out before DOS is asked, and a failed attribute call
    // counts as no directory.
    return !path.empty() && !wild(path) && plat::dos_get_attr(path.c_str(), attr) == plat::dos_ok &&
           (attr & plat::attr_directory);
}

bool listed_char(char c, bool plain) {
    return letter_or_digit(c) || (!plain && c == '-');
}

// ---- the box ----

struct prompt_view {
    const char* prompt;
    bool plain;
    // Besides driving the list, the pattern supplies the directory and extension that
    // resolve_block_name adds to a typed name.
    std::string pattern;
    std::vector<std::string> names;
    int page = 0; // index of the first name shown
    std::string typed;
};

void draw_box_and_list(const prompt_view& v) {
    constexpr int inside = box_right - box_left - 1;
    // The box has 24 columns inside; of a longer pattern the last 24 characters are shown, since
    // the file part stands at its end.
    const std::string title = v.pattern.size() > static_cast<size_t>(inside)
                                  ? v.pattern.substr(v.pattern.size() - inside)
                                  : v.pattern;
    draw_box(box_left, box_top, box_right, box_bottom, title.c_str(), colour_background);
    const int len = static_cast<int>(std::strlen(v.prompt));
    // Centred over the full box width of 26: a prompt of 16 characters starts at 26 + (26 - 16) /
    // 2 = 31.
    put_text(prompt_row, box_left + (box_right - box_left + 1 - len) / 2, v.prompt, colour_frame);
    put_text(box_bottom, 34, "PGUP/PGDN", colour_frame);
    // Extensions are shown only when the pattern's differs from the usual one, as otherwise they
    // would tell the user nothing new.
    const bool show_ext = extension_of(v.pattern) != block_extension();
    for (int i = 0; i < page_size; ++i) {
        const int k = v.page + i;
        if (k >= static_cast<int>(v.names.size())) break;
        const std::string& name = v.names[static_cast<size_t>(k)];
        put_text(list_row + i, list_col, stem_of(name).c_str(), colour_value);
        if (show_ext) put_text(list_row + i, ext_col, extension_of(name).c_str(), colour_value);
    }
}

void draw_input(const prompt_view& v) {
    put_text(input_row, input_col, v.typed.c_str(), colour_value);
    const int len = static_cast<int>(v.typed.size());
    set_write_position(input_row, input_col + len);
    // The underscores fill the input up to 20 cells, which also wipes a character that Backspace
    // has just removed.
    repeat_char(block_name_max - len, '_', colour_input);
    set_cursor(input_row, input_col + len);
}

void relist(prompt_view& v) {
    v.names = block_list(v.pattern, v.plain);
    // The old page index could lie past the end of the new list.
    v.page = 0;
    draw_box_and_list(v);
}

void refuse_device() {
    beep();
    const char* text = "Error...Device Name!";
    const int len = static_cast<int>(std::strlen(text));
    put_text(message_row, box_left + (box_right - box_left + 1 - len) / 2, text, colour_message);
}

void clear_message() {
    set_write_position(message_row, box_left + 1);
    repeat_char(box_right - box_left - 1, ' ', colour_background);
}

} // namespace

std::string block_extension() {
    char code[5];
    std::string ext = form_code(code);
    // An empty form code stays empty, because back() needs at least one character; "ABC" would
    // give "ABD".
    if (!ext.empty()) ext.back() = 'D';
    return ext;
}

std::string first_block_pattern() {
    const std::string name = "*." + block_extension();
    const char* path = build_location_path(DOCPATH, name.c_str());
    // When no path can be built, the bare pattern is used, and directory_of then gives an empty
    // directory.
    return path ? path : name;
}

bool take_name_key(std::string& typed, uint16_t key, bool plain) {
    if (key == 0 || key > 0xFF || typed.size() >= static_cast<size_t>(block_name_max)) return false;
    // Capitals matter later on: resolve_block_name compares with 'D' and "SCRAP" exactly.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    const std::string part = typed.substr(last_part(typed));
    const size_t dot = part.find('.');
    // Only the part after the last separator is measured, so the count of 8 starts afresh after
    // each backslash. With "AB.C" the extension holds 4 - 2 - 1 = 1 character, which leaves room
    // for two more.
    const bool room = dot == std::string::npos ? part.size() < name_part_max
                                               : part.size() - dot - 1 < ext_part_max;
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    const bool digit = c >= '0' && c <= '9';
    bool ok = false;
    if (letter || digit)
        ok = room;
    else if (plain)
        ok = false;
    else if (c == '*' || c == '-')
        ok = room;
    else if (c == '.')
        ok = dot == std::string::npos || part == "."; // starts an extension, or ".."
    else if (c == ':')
        ok = typed.size() == 1 && std::isalpha(static_cast<unsigned char>(typed[0]));
    else if (c == '\\')
        ok = typed.empty() || typed.back() != '\\';
    if (ok) typed += c;
    return ok;
}

typed_name resolve_block_name(const std::string& typed, const std::string& pattern,
                              std::string& full) {
    std::string name = typed;
    // "A:" becomes "A:\", which means the root and not the drive's current directory.
    if (!name.empty() && name.back() == ':') name += '\\';
    // A name of its own drive or directory is taken as typed.
    const bool placed =
        name.find('\\') != std::string::npos || (name.size() >= 2 && name[1] == ':');
    full = placed ? name : directory_of(pattern) + name;
    // Enter on an empty input comes through here: with the pattern "C:\DOC\*.ABD", full is
    // "C:\DOC\", then "C:\DOC\*", and with the extension added below it is the same pattern again,
    // so the directory is listed anew.
    if (full.empty() || full.back() == '\\' || full.back() == ':')
        full += '*';
    else if (is_directory(full))
        full += "\\*";
    const std::string ext = extension_of(full);
    if (ext.empty() || ext.back() != 'D') {
        const size_t part = last_part(full);
        const size_t dot = full.find('.', part);
        if (dot != std::string::npos) full.erase(dot);
        const std::string own = extension_of(pattern);
        full += "." + (own.empty() ? std::string("??D") : own);
    }
    // The limit leaves room for the closing NUL, which block_name_prompt copies along into its
    // fixed buffer.
    if (full.size() >= static_cast<size_t>(path_buffer_size)) return typed_name::too_long;
    if (wild(full)) return typed_name::pattern;
    const std::string stem = stem_of(full);
    if (stem == "SCRAP") return typed_name::scrap;
    if (plat::is_device_name(full.substr(last_part(full)).c_str())) return typed_name::device;
    return typed_name::file;
}

std::vector<std::string> block_list(const std::string& pattern, bool plain) {
    std::vector<std::string> names;
    plat::find_data fd;
    // The limit applies before the sort, so a larger directory yields the first 300 accepted names
    // in the order DOS finds them, not the first 300 by alphabet.
    for (int rc = plat::dos_find_first(pattern.c_str(), 0, fd);
         rc == plat::dos_ok && names.size() < static_cast<size_t>(block_list_max);
         rc = plat::dos_find_next(fd)) {
        if (fd.attr & (plat::attr_directory | plat::attr_volume | 0x40)) continue;
        const std::string name = fd.name;
        const std::string stem = stem_of(name);
        // An empty stem, as "." and ".." have, needs its own test because all_of is true for an
        // empty range.
        if (stem == "SCRAP" || stem.empty()) continue;
        if (!std::all_of(stem.begin(), stem.end(), [&](char c) { return listed_char(c, plain); }))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string sa = stem_of(a), sb = stem_of(b);
        auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
        // Stems are compared apart from extensions, so "AB.ABD" comes before "AB-1.ABD"; comparing
        // whole names would reverse them, as '-' sorts before '.'. The extension decides only
        // between equal stems.
        if (!std::equal(sa.begin(), sa.end(), sb.begin(), sb.end(),
                        [&](char x, char y) { return lower(x) == lower(y); }))
            return std::lexicographical_compare(
                sa.begin(), sa.end(), sb.begin(), sb.end(),
                [&](char x, char y) { return lower(x) < lower(y); });
        return extension_of(a) < extension_of(b);
    });
    return names;
}

bool block_name_prompt(const char* prompt, bool plain, char (&out)[path_buffer_size]) {
    // After Esc the caller finds an empty string here.
    out[0] = 0;
    save_window(full_screen);
    prompt_view v{prompt, plain, first_block_pattern(), {}, 0, {}};
    relist(v);
    bool chosen = false;
    bool message = false;
    for (;;) {
        draw_input(v);
        const uint16_t k = get_key();
        // The device message is cleared only once a key has arrived, so it stays readable until
        // then.
        if (message) {
            clear_message();
            message = false;
        }
        if (k == key_esc) break;
        if (k == key_enter) {
            std::string full;
            // In this switch "continue" goes back for another key, while "break" leads to the
            // break after the switch, which ends the prompt.
            switch (resolve_block_name(v.typed, v.pattern, full)) {
            case typed_name::file:
                std::memcpy(out, full.c_str(), full.size() + 1);
                chosen = true;
                break;
            case typed_name::pattern:
                // From here on, typed names are completed from this new pattern, so choosing a
                // directory also moves the names that follow into it.
                v.pattern = full;
                v.typed.clear();
                relist(v);
                continue;
            case typed_name::device:
                refuse_device();
                message = true;
                v.typed.clear();
                continue;
            case typed_name::scrap:
            case typed_name::too_long:
                beep();
                v.typed.clear();
                continue;
            }
            break;
        }
        const int count = static_cast<int>(v.names.size());
        if (k == key_pgdn) {
            // The page moves only when a name exists there: with 23 names the pages start at 0, 10
            // and 20, and a further PgDn stays at 20.
            if (v.page + page_size < count) v.page += page_size;
            draw_box_and_list(v);
        } else if (k == key_pgup) {
            v.page = std::max(0, v.page - page_size);
            draw_box_and_list(v);
        } else if (k == key_backspace) {
            if (!v.typed.empty()) v.typed.pop_back();
        } else if (!take_name_key(v.typed, k, plain)) {
            beep();
        }
    }
    // Both Esc and a chosen name leave the loop to here, so the saved screen is restored exactly
    // once.
    restore_window(full_screen);
    return chosen;
}
