// The file selector on the screen: draws the report list straight into video memory in the
// colours of the launcher settings and reads keys from the BIOS until the user opens a
// report, starts a new one or quits.
#include "shell/selector.h"

#include "common/colours.h"
#include "common/shell_interface.h"
#include "platform/keyboard.h"
#include "platform/session.h"
#include "platform/video.h"
#include "shell/chain.h"

#include <cstdio>
#include <cstring>

namespace shell {
namespace {

constexpr int list_top = 4; // first list row; the frame is drawn around the list

// Writes text-mode cells of two bytes each: the character, then its colour attribute. Colours are
// passed as indexes into the settings' colour table.
struct painter {
    const uint8_t* colours;
    uint8_t* cells = plat::video_memory();

    // The mask keeps the lookup inside the first 16 entries of the table.
    uint8_t attr(int index) const { return colours[index & 15]; }
    // Text is cut at the right edge so that it cannot run on into the next row. The row and the
    // starting column are not checked and must lie on the screen.
    void put(int row, int col, const std::string& text, int index) {
        for (size_t i = 0; i < text.size() && col + static_cast<int>(i) < plat::screen_cols; ++i) {
            // On an 80-column screen row 4, column 5 is cell 325, at byte offset 650.
            uint8_t* cell = cells + (row * plat::screen_cols + col + static_cast<int>(i)) * 2;
            cell[0] = static_cast<uint8_t>(text[i]);
            cell[1] = attr(index);
        }
    }
    void fill(int row, int col, int width, int index) {
        put(row, col, std::string(width, ' '), index);
    }
};

// Unpacks the DOS date and time: day in bits 0-4, month in 5-8, years since 1980 from bit 9;
// minutes in bits 5-10, hours from bit 11. The date 0x146F gives 03-15-1990 and the time 0x73C0
// gives 14:30; the seconds are not shown.
std::string entry_line(const report_entry& e) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-12s %10u   %02u-%02u-%04u  %02u:%02u", e.name.c_str(),
                  static_cast<unsigned>(e.size), (e.date >> 5) & 15u, e.date & 31u,
                  1980u + (e.date >> 9), (e.time >> 11) & 31u, (e.time >> 5) & 63u);
    return buf;
}

// Repaints the whole screen from the model for every key, so nothing has to be erased singly.
// Later calls overwrite earlier ones, which makes their order matter. With 16 list rows the frame
// takes rows 3 to 20 and the count row 21, clear of the message row 23; a larger `rows` must leave
// that room.
void draw(const selector_model& m, const uint8_t* colours) {
    painter p{colours};
    for (int row = 0; row < plat::screen_rows; ++row)
        p.fill(row, 0, plat::screen_cols, colour_background);
    p.fill(0, 0, plat::screen_cols, colour_title);
    std::string title = m.form + " Reports";
    p.put(0, (plat::screen_cols - static_cast<int>(title.size())) / 2, title, colour_title);
    p.put(2, 3, "Folder: " + m.folder, colour_plain);

    int bottom = list_top + m.rows;
    // The bytes are line-drawing characters of code page 437. The corner in column 2 and 74 dashes
    // put the right corner in column 77, in line with the side bars below.
    p.put(list_top - 1, 2, "\xDA" + std::string(74, '\xC4') + "\xBF", colour_frame);
    for (int row = list_top; row < bottom; ++row) {
        p.put(row, 2, "\xB3", colour_frame);
        p.put(row, 77, "\xB3", colour_frame);
    }
    p.put(bottom, 2, "\xC0" + std::string(74, '\xC4') + "\xD9", colour_frame);

    int n = static_cast<int>(m.reports.size());
    if (n == 0) p.put(list_top, 5, "(no reports)", colour_plain);
    for (int i = 0; i < m.rows && m.top + i < n; ++i) {
        int k = m.top + i;
        int index = k == m.selected ? colour_marked : colour_plain;
        // The bar is filled before the text goes on top, because fill writes blanks. It covers
        // columns 3 to 76, the whole inside of the frame.
        if (k == m.selected) p.fill(list_top + i, 3, 74, colour_marked);
        p.put(list_top + i, 5, entry_line(m.reports[k]), index);
    }
    // The arrows show that the list goes on above or below. They come after the rows because the
    // marked bar would otherwise cover column 76.
    if (m.top > 0) p.put(list_top, 76, "\x18", colour_frame);
    if (m.top + m.rows < n) p.put(bottom - 1, 76, "\x19", colour_frame);
    p.put(bottom + 1, 3, std::to_string(n) + (n == 1 ? " report" : " reports"), colour_plain);

    // `naming` is also true while the question is open, so this case has to be tested before the
    // plain name prompt.
    if (m.naming && !m.existing.empty()) {
        std::string question = existing_question(m);
        p.fill(23, 0, plat::screen_cols, colour_message);
        p.put(23, 2, question, colour_message);
        plat::bios_set_cursor(23, 2 + static_cast<int>(question.size()) - 1); // on the answer
        plat::bios_set_cursor_shape(6, 7);
    } else if (m.naming) {
        std::string prompt = "New report name: ";
        p.fill(23, 0, plat::screen_cols, colour_message);
        p.put(23, 2, prompt + m.typed, colour_message);
        // The extension follows the typed part and moves right with it. The prompt has 17
        // characters, so after "SMI" the cursor stands in column 2 + 17 + 3 = 22, on the dot.
        p.put(23, 2 + static_cast<int>(prompt.size() + m.typed.size()), "." + m.form,
              colour_message);
        plat::bios_set_cursor(23, 2 + static_cast<int>(prompt.size() + m.typed.size()));
        plat::bios_set_cursor_shape(6, 7);
    } else {
        if (!m.message.empty()) p.put(23, 2, m.message, colour_message);
        plat::bios_set_cursor_shape(0x20, 0); // hidden
    }
    p.fill(24, 0, plat::screen_cols, colour_message);
    p.put(24, 1,
          !m.existing.empty() ? "Y or Enter Open it   N or Esc Change the name"
          : m.naming          ? "Type up to 8 characters   Enter Open   Esc Back"
                     : "\x18\x19 PgUp PgDn Home End Move   Enter Open   N New   Esc/Q Quit",
          colour_message);
}

// A BIOS scroll by 0 lines clears the whole window, here with attribute 0x07, light grey on black.
void leave_screen() {
    plat::bios_scroll(0, 0, plat::screen_cols - 1, plat::screen_rows - 1, 0, 0x07);
    plat::bios_set_cursor(0, 0);
    plat::bios_set_cursor_shape(6, 7);
}

} // namespace

// Reads the report list once, then draws and handles one key per round. The loop ends when the
// user quits or when a usable command has been written to the block; a command that cannot be used
// leaves the user in the list with a message.
int run_selector(uint8_t* block) {
    const uint8_t* settings = block + block_settings;
    selector_model m;
    char form[ls::form_code_size + 1];
    m.form = settings_text(settings, ls::form_code, ls::form_code_size, form, sizeof form);
    m.folder = data_folder(settings);
    m.reports = list_reports(report_pattern(settings), platform_finder());
    for (;;) {
        draw(m, settings + ls::colour_table);
        std::string chosen;
        selector_step step = selector_key(m, key_value(plat::bios_read_key()), chosen);
        if (step == selector_step::quit) {
            leave_screen();
            return 0;
        }
        if (step == selector_step::open) {
            std::string command = open_command(settings, chosen);
            // front() has a character to look at even with no program configured, since
            // open_command puts in the blank before the report name.
            if (command.front() == ' ')
                m.message = "No data-entry program is configured (program 1).";
            else if (command.size() > static_cast<size_t>(command_max))
                m.message = "The command to open " + chosen + " is too long.";
            else {
                write_command_area(block, block_next_command, command);
                // The list view hides the cursor, so it is made visible again for the program that
                // runs next. Unlike quitting, this path leaves the screen contents alone.
                plat::bios_set_cursor_shape(6, 7);
                return 0;
            }
            // Counts as a refused key so that the bell rings. The message set above is drawn in
            // the next round and cleared by the key after it.
            step = selector_step::refused;
        }
        if (step == selector_step::refused) plat::ring_bell();
    }
}

} // namespace shell
