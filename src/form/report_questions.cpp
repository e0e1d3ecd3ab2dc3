// Saving's texts and questions on the status and message rows: "Saving...", "Disk Full!"
// and "Error writing".
#include "form/report_questions.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"

#include <cstdio>
#include <cstring>

namespace {

// The count is cut at 80 because the buffer holds 80 blanks and the NUL. It must not be negative,
// since it is converted to an unsigned size for the fill.
void blank_row(int row, int col, int count) {
    char spaces[81];
    if (count > 80) count = 80;
    std::memset(spaces, ' ', static_cast<size_t>(count));
    spaces[count] = 0;
    put_text(row, col, spaces, colour_background);
}

// Empties the keyboard: the pushback stack and every keystroke already typed.
void flush_keyboard() {
    // Keys typed ahead are dropped so that they cannot answer a question the user has not seen
    // yet.
    clear_keys();
    while (key_waiting()) get_key();
}

} // namespace

report_questions_state& report_questions() {
    static report_questions_state s;
    return s;
}

void reset_report_questions() {
    report_questions() = report_questions_state{};
}

void show_saving() {
    blank_row(24, 0, 22);
    put_text(24, 1, "Saving...", colour_highlight);
}

bool ask_for_room(const char* path, uint32_t size, int32_t (*free)(char letter)) {
    for (;;) {
        int32_t bytes = free(path[0]);
        // Room that is exactly enough passes: 1000 bytes free for a size of 1000 answers true.
        if (bytes < 0 || static_cast<uint32_t>(bytes) >= size) return true;
        ++report_questions().shown;
        put_text(24, 0, "Disk Full!: A=Abort/R=Retry ", colour_message);
        // The text fills columns 0 to 26 and ends in a blank at 27, where the cursor waits for the
        // answer.
        set_cursor(24, 27);
        flush_keyboard();
        int key = prompt_key("AR\r", true);
        blank_row(24, 0, 76);
        // R and Enter go round again, and the free space is asked anew, so room made in the
        // meantime counts.
        if (key == 'A') return false;
    }
}

bool ask_retry_writing(const char* path) {
    char text[128];
    ++report_questions().shown;
    // A path too long for the buffer is cut by snprintf, still NUL-terminated.
    std::snprintf(text, sizeof text, "Error writing %s:  A=Abort/R=Retry \b", path);
    put_text(23, 4, text, colour_message);
    int key = prompt_key("AR\r", true);
    blank_row(23, 2, 76);
    return key != 'A';
}
