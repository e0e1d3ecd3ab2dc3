// The file selector's model: the report list of the data location, the keys that move,
// open, name and quit, and the command that opens a report in the data-entry program.
#include "shell/selector.h"

#include "common/keys.h"
#include "common/shell_interface.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace shell {
namespace {

// A settings text of at most `size` bytes.
std::string field(const uint8_t* settings, int offset, int size) {
    // The buffer lives for this call alone; returning a std::string by value gives the caller its
    // own copy of the text.
    char text[ls::dir_size + 1];
    return settings_text(settings, offset, size, text, sizeof text);
}

// Characters allowed in a DOS file name. The test c > 0 is needed because strchr also finds the
// terminating zero, so a key of 0 would otherwise count as a name character.
bool name_char(int c) {
    return std::isalnum(c) || (c > 0 && c < 128 && std::strchr("_-$!#%&'()@^{}~", c));
}

// Brings `selected` and `top` back into range after a move, so the key handling may step past
// either end freely. With 40 reports and 16 rows, PgDn from 30 gives 46, which is cut to 39, and
// `top` becomes 39 - 16 + 1 = 24. An empty list leaves both at 0.
void keep_in_view(selector_model& m) {
    int n = static_cast<int>(m.reports.size());
    m.selected = std::clamp(m.selected, 0, std::max(n - 1, 0));
    if (m.selected < m.top) m.top = m.selected;
    if (m.selected >= m.top + m.rows) m.top = m.selected - m.rows + 1;
    m.top = std::clamp(m.top, 0, std::max(n - m.rows, 0));
}

// Compares without regard to letter case, as DOS does with file names. The casts to unsigned char
// are required: toupper is undefined for negative values, which bytes above 127 can be.
bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The question whether to open the report that a new name names.
selector_step existing_key(selector_model& m, uint16_t key, std::string& chosen) {
    // Enter counts as Y because the question already shows Y as its answer. The listed spelling is
    // copied into `chosen` before `existing` is cleared.
    if (key == 'y' || key == 'Y' || key == key_enter) {
        chosen = m.existing;
        m.existing.clear();
        m.naming = false;
        return selector_step::open;
    }
    if (key == 'n' || key == 'N' || key == key_esc) {
        m.existing.clear(); // back to the name, to change it
        return selector_step::stay;
    }
    return selector_step::refused;
}

// Keys while a new name is typed. `naming` stays true while the question is open, so the question
// must take the key first; otherwise Y or N would be added to the name.
selector_step naming_key(selector_model& m, uint16_t key, std::string& chosen) {
    if (!m.existing.empty()) return existing_key(m, key, chosen);
    if (key == key_esc) {
        m.naming = false;
        return selector_step::stay;
    }
    if (key == key_backspace) {
        if (m.typed.empty()) return selector_step::refused;
        m.typed.pop_back();
        return selector_step::stay;
    }
    if (key == key_enter) {
        if (m.typed.empty()) return selector_step::refused;
        const std::string name = m.typed + "." + m.form;
        // With "SMITH" typed and the form code "KVT" the name sought is "SMITH.KVT". A listed
        // "smith.kvt" matches too, and it is the listed spelling that goes into `existing` and is
        // opened after a yes.
        for (const report_entry& e : m.reports) {
            if (!same_name(e.name, name)) continue;
            m.existing = e.name;
            return selector_step::stay;
        }
        chosen = name;
        m.naming = false;
        return selector_step::open;
    }
    // Eight characters is the DOS limit for the name before the dot. The test key < 128 keeps out
    // scan-code values, which are multiples of 256 and would lose their meaning in the cast to
    // char.
    if (key < 128 && name_char(key) && m.typed.size() < 8) {
        m.typed += static_cast<char>(std::toupper(key));
        return selector_step::stay;
    }
    return selector_step::refused;
}

} // namespace

// The final Y is the preset answer; draw() puts the cursor on the last character, so the text must
// go on ending with it.
std::string existing_question(const selector_model& m) {
    return m.existing + " exists already. Open it <Y/N>? Y";
}

// A low byte of 0 or 0xE0 marks an extended key, which is told apart by its scan code in the high
// byte. So 0x4800 and 0x48E0 both become 0x4800, while 0x1E61 becomes 0x61, the letter a.
uint16_t key_value(uint16_t bios_word) {
    uint16_t ch = bios_word & 0xFF;
    if (ch != 0 && ch != 0xE0) return ch;
    return bios_word & 0xFF00;
}

// Clearing the message first makes it last for exactly one key. Moving keys change `selected`
// without checks and leave the switch by break to reach keep_in_view; the other keys return from
// inside it.
selector_step selector_key(selector_model& m, uint16_t key, std::string& chosen) {
    m.message.clear();
    if (m.naming) return naming_key(m, key, chosen);
    int n = static_cast<int>(m.reports.size());
    switch (key) {
    case key_up: --m.selected; break;
    case key_down: ++m.selected; break;
    case key_pgup: m.selected -= m.rows; break;
    case key_pgdn: m.selected += m.rows; break;
    case key_home: m.selected = 0; break;
    // Gives -1 for an empty list, which keep_in_view turns into 0.
    case key_end: m.selected = n - 1; break;
    case key_enter:
        if (n == 0) {
            m.message = "No reports here yet: press N to start a new one.";
            return selector_step::refused;
        }
        chosen = m.reports[m.selected].name;
        return selector_step::open;
    case 'n':
    case 'N':
        m.naming = true;
        m.typed.clear();
        return selector_step::stay;
    case key_esc:
    case key_f3:
    case 'q':
    case 'Q': return selector_step::quit;
    default: return selector_step::refused;
    }
    keep_in_view(m);
    return selector_step::stay;
}

// Each location holds a drive field followed by a directory field. The two "0:" tests are
// independent: a drive of "0:" with the directory "\DATA\" takes the drive of the first location
// and keeps its own directory.
std::string data_folder(const uint8_t* settings) {
    int at = ls::location + ls::location_size * DATPATH;
    std::string drive = field(settings, at, ls::location_dir);
    std::string dir = field(settings, at + ls::location_dir, ls::location_size - ls::location_dir);
    if (drive == "0:") drive = field(settings, ls::location, ls::location_dir);
    if (dir == "0:")
        dir =
            field(settings, ls::location + ls::location_dir, ls::location_size - ls::location_dir);
    return drive + dir;
}

// No separator is put between folder and pattern, so the directory in the settings has to end with
// its own backslash.
std::string report_pattern(const uint8_t* settings) {
    return data_folder(settings) + "*." + field(settings, ls::form_code, 4);
}

// dos_find_next goes on from the state that dos_find_first filled in, so both functions share one
// find_data. The shared pointer keeps it alive after this function returns; copies of the finder
// also share it and so cannot run two searches at once.
report_finder platform_finder() {
    auto state = std::make_shared<plat::find_data>();
    auto copy = [state](report_entry& out) {
        out.name = state->name;
        out.size = state->size;
        out.date = state->date;
        out.time = state->time;
    };
    report_finder f;
    f.first = [state, copy](const std::string& pattern, report_entry& out) {
        *state = plat::find_data{};
        int err = plat::dos_find_first(pattern.c_str(), 0, *state);
        if (!err) copy(out);
        return err;
    };
    f.next = [state, copy](report_entry& out) {
        int err = plat::dos_find_next(*state);
        if (!err) copy(out);
        return err;
    };
    return f;
}

// Any nonzero answer ends the loop, so a failed search and a folder without matches both give an
// empty list. The sort compares plain bytes.
std::vector<report_entry> list_reports(const std::string& pattern, const report_finder& find) {
    std::vector<report_entry> out;
    report_entry e;
    for (int err = find.first(pattern, e); err == 0; err = find.next(e)) out.push_back(e);
    std::sort(out.begin(), out.end(),
              [](const report_entry& a, const report_entry& b) { return a.name < b.name; });
    return out;
}

// Joins the entry's three adjacent fields without separators, then a blank and the report's name
// without its folder. When all three fields are empty the result starts with that blank, which
// run_selector takes as the sign that no program is configured.
std::string open_command(const uint8_t* settings, const std::string& report) {
    int at = ls::program_entry + ls::program_entry_size * 1;
    return field(settings, at, ls::program_dir) +
           field(settings, at + ls::program_dir, ls::program_name - ls::program_dir) +
           field(settings, at + ls::program_name, ls::program_entry_size - ls::program_name) + " " +
           report;
}

} // namespace shell
