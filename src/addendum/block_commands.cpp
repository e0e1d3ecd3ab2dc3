// The ^K commands: marking the block's ends on the editor's cursor, copy, move and delete of
// the block, hiding and showing it, block files written, read, deleted and printed through
// the document printing program, and the information box of the section.
#include "addendum/block_commands.h"

#include "addendum/addendum_editor.h"
#include "addendum/block_file.h"
#include "addendum/block_name_prompt.h"
#include "addendum/block_ops.h"
#include "addendum/tab_ruler.h"
#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/windows.h"
#include "documents/doc_print.h"
#include "form/line_pool.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int prompt_row = addendum_rect.top; // the window's top row
constexpr int prompt_col = 2;
constexpr uint8_t horizontal = 196;
constexpr window_rect bottom_row{24, 0, 24, 79};

// The command's letter: a letter in either case or its control key, or "?"; 0 for any other.
char letter_of(uint16_t k) {
    // Lets the second key be typed with Ctrl still held: ^B arrives as 2 and gives 'A' + 1 = 'B',
    // the same as "b" or "B". The 0 for other keys ends in the beep of run_block_command.
    if (k >= 'a' && k <= 'z') return static_cast<char>(k - 'a' + 'A');
    if (k >= 'A' && k <= 'Z') return static_cast<char>(k);
    if (k >= 1 && k <= 26) return static_cast<char>('A' + k - 1);
    return k == '?' ? '?' : 0;
}

// The cursor column a mark takes: on a ruler, right of its first column, past its end.
int16_t mark_col() {
    // On a ruler at column 5 the mark goes to ruler_mark_col, at column 0 it stays 0, so a block
    // end does not fall among the ruler's stops.
    const addendum_editor_state& e = addendum_editor();
    return static_cast<int16_t>(is_ruler_line(e.line) && e.col > 0 ? ruler_mark_col : e.col);
}

// A message on the window's bottom row until a key.
void block_message(const char* text) {
    save_window(bottom_row);
    put_text(24, 10, text, colour_message);
    beep();
    // The key only dismisses the message; it is dropped and not passed on as a command.
    get_key();
    restore_window(bottom_row);
}

// The block, when it is shown with both ends on lines of the section; a block whose lines
// are gone is cleared.
bool shown_block() {
    // Copy, move, delete and write all pass through here before they touch the block. With only
    // the begin marked (state 1) it beeps and keeps the mark, so the end can still be set.
    addendum_editor_state& e = addendum_editor();
    if (e.block.state == 2 && block_in_section(e.section, e.block)) {
        order_block(e.block);
        return true;
    }
    if (e.block.state == 2) clear_block(e.block);
    beep();
    return false;
}

// Lines linked in before the cursor's line (at its column 0) take the cursor's line down
// with them, as far as the window goes.
void follow_lines_before(int16_t first, int16_t last) {
    addendum_editor_state& e = addendum_editor();
    // At any other column the cursor's row is left alone. At column 0, three new lines move the
    // row down by three, but not below last_text_row. The pool_lines limit ends the count even if
    // the chain never reaches `last`.
    if (e.col != 0) return;
    int count = 0;
    for (int16_t n = first; pool_line(n) && count < pool_lines; n = pool_line(n)->next) {
        ++count;
        if (n == last) break;
    }
    e.row = std::min(last_text_row, e.row + count);
}

// Only the state is reset. The ends stay in the descriptor, so hide_or_show can bring the block
// back while its lines are in the section. State 0 also makes edit_section hand the current line
// to the line editor again.
void done_with_block() {
    addendum_editor().block.state = 0;
    redraw_window();
}

void mark_begin() {
    addendum_editor_state& e = addendum_editor();
    block_descriptor& b = e.block;
    b.begin_line = e.line;
    b.begin_col = mark_col();
    // A new block drops the ends of a hidden older one, so a stale end cannot pair with the new
    // begin. When a block is already being marked or shown, only its begin moves and its end and
    // state are kept.
    if (b.state == 0) {
        b.end_line = b.end_col = -1;
        b.state = 1;
    }
    order_block(b);
    redraw_window();
}

void mark_end() {
    addendum_editor_state& e = addendum_editor();
    block_descriptor& b = e.block;
    // The end needs a begin whose line is still in the section; otherwise nothing is changed.
    if (b.state == 0 || !line_in_section(e.section, b.begin_line)) {
        beep();
        return;
    }
    b.end_line = e.line;
    b.end_col = mark_col();
    b.state = 2;
    order_block(b);
    redraw_window();
}

void copy_to_cursor() {
    addendum_editor_state& e = addendum_editor();
    if (!shown_block()) return;
    // After a successful copy e.block describes the new lines and no longer the marked ones, which
    // is why its ends are used to move the cursor's row below. A failed copy leaves the block
    // shown.
    if (!copy_block(e.section, e.block, e.line, e.col)) return;
    follow_lines_before(e.block.begin_line, e.block.end_line);
    done_with_block();
}

// A move is a copy followed by deletion of the original, so a copy that fails returns with the
// original still in place. The marked ends are saved first because copy_block puts the copy's ends
// into e.block. follow_copy must run before delete_block, since putting in the copy can split a
// line that the saved ends refer to.
void move_to_cursor() {
    addendum_editor_state& e = addendum_editor();
    if (!shown_block()) return;
    block_descriptor marked = e.block;
    chain_split split;
    if (!copy_block(e.section, e.block, e.line, e.col, &split)) return;
    const block_descriptor copy = e.block;
    follow_lines_before(copy.begin_line, copy.end_line);
    follow_copy(marked, split, copy);
    const int up = delete_block(e.section, marked, e.line);
    // `up` is the number of rows the cursor's line rises through the deletion, limited to the
    // first text row.
    e.row = std::max(first_text_row, e.row - up);
    e.col = 0;
    // The descriptor ends on the moved text, so ^K H shows it at its new place.
    e.block = copy;
    done_with_block();
}

void delete_marked() {
    addendum_editor_state& e = addendum_editor();
    if (!shown_block()) return;
    const int up = delete_block(e.section, e.block, e.line);
    e.row = std::max(first_text_row, e.row - up);
    e.col = 0;
    done_with_block();
}

void hide_or_show() {
    addendum_editor_state& e = addendum_editor();
    block_descriptor& b = e.block;
    if (!block_in_section(e.section, b)) clear_block(b);
    order_block(b);
    // Any state but 0 becomes 0. State 0 becomes 2 only when both ends are set, so a block that
    // was just cleared stays hidden.
    b.state = b.state != 0 || !block_ends_set(b) ? 0 : 2;
    redraw_window();
}

void write_marked() {
    addendum_editor_state& e = addendum_editor();
    if (!shown_block()) return;
    char name[path_buffer_size];
    // Leaving the prompt without a name keeps the block shown, while a failed write still hides it
    // after the message.
    if (!block_name_prompt("Write Block Name:", true, name)) return;
    if (!write_block_file(name, e.block)) block_message("Error...Cannot Write Block File!");
    done_with_block();
}

void read_file() {
    addendum_editor_state& e = addendum_editor();
    char name[path_buffer_size];
    if (!block_name_prompt("Read Block Name:", false, name)) return;
    line_chain chain;
    switch (read_block_file(name, chain)) {
    case block_read::done:
        // The chain is separate from the section until it is linked here. If linking fails, its
        // lines still belong to this function and must be freed, or the pool would lose them.
        if (!link_chain_at(e.section, e.line, e.col, chain)) {
            free_chain(chain);
            block_message("Error...Not Enough Free Lines!");
            return;
        }
        // The lines read become the block, hidden at first by done_with_block, so ^K H can show
        // them. The end column is the length of the last line: 20 characters give 20, just past
        // the last one.
        e.block.begin_line = chain.first;
        e.block.begin_col = 0;
        e.block.end_line = chain.last;
        e.block.end_col = static_cast<int16_t>(strnlen(pool_line(chain.last)->text, line_text_max));
        follow_lines_before(chain.first, chain.last);
        done_with_block();
        break;
    case block_read::pool_full: block_message("Error...Not Enough Free Lines!"); break;
    case block_read::unreadable: block_message("Error...Cannot Read Block File!"); break;
    case block_read::empty:
    case block_read::not_found: break;
    }
}

void delete_file() {
    char name[path_buffer_size];
    if (!block_name_prompt("Delete Block Name:", true, name)) return;
    if (plat::dos_delete(name) != plat::dos_ok) beep();
}

void print_file() {
    char name[path_buffer_size];
    if (!block_name_prompt("Print Block Name:", false, name)) return;
    run_document_printer(name);
}

void information_box() {
    const addendum_editor_state& e = addendum_editor();
    int lines = 0;
    // Counts every record in the chain, rulers and empty lines included. The limit stops the loop
    // if the links ever form a ring.
    for (int16_t n = pool().head[e.section]; pool_line(n) && lines < pool_lines;
         n = pool_line(n)->next)
        ++lines;
    save_window(window_rect{9, 13, 16, 68});
    draw_box(13, 9, 67, 15, "", colour_input);
    char text[64];
    std::snprintf(text, sizeof text, "Current Section Uses %d Buffer Lines.", lines);
    put_text(10, 15, text, colour_value);
    std::snprintf(text, sizeof text, "This Section will be Printed on %s.", "Separate Sheet");
    put_text(13, 15, text, colour_value);
    std::snprintf(text, sizeof text, "Current Section Contains %d Print Lines.",
                  count_print_lines(e.section));
    put_text(14, 15, text, colour_value);
    get_key();
    restore_window(window_rect{9, 13, 16, 68});
}

} // namespace

void run_block_command(char letter) {
    switch (letter) {
    case 'B': mark_begin(); break;
    case 'K': mark_end(); break;
    case 'C': copy_to_cursor(); break;
    case 'V': move_to_cursor(); break;
    case 'Y': delete_marked(); break;
    case 'H': hide_or_show(); break;
    case 'W': write_marked(); break;
    case 'R': read_file(); break;
    case 'J': delete_file(); break;
    case 'P': print_file(); break;
    case '?': information_box(); break;
    default: beep(); break;
    }
}

// Needs a section and a valid current line, because the commands use both without checking them
// again.
void block_command() {
    addendum_editor_state& e = addendum_editor();
    if (e.section < 0 || !pool_line(e.line)) {
        beep();
        return;
    }
    put_text(prompt_row, prompt_col, "^K ", colour_message);
    set_cursor(prompt_row, prompt_col + 2);
    const char letter = letter_of(get_key());
    if (letter) put_char_at(prompt_row, prompt_col + 2, letter, colour_message);
    run_block_command(letter);
    // The command may have replaced the current line or changed which ruler applies to it, so the
    // record is looked up again instead of being kept from before.
    const line_record* r = pool_line(e.line);
    show_ruler_row(r && (r->flags & line_ruler) ? r->text : ruler_in_force(e.line));
    // Three frame characters cover exactly the cells of "^K " and the letter echoed in the third
    // one.
    set_write_position(prompt_row, prompt_col);
    repeat_char(3, horizontal, colour_frame);
    set_cursor(e.row, text_col + e.col);
}
