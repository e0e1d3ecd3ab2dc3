// The form editor's pop-up questions: their boxes, texts and answer keys, the save of F3 in
// the exit warning and the review file test of the review question.
#include "editor/questions.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "common/windows.h"
#include "editor/editor_hooks.h"
#include "editor/editor_save.h"
#include "form/report_file.h"
#include "platform/dos_files.h"

#include <cstring>

namespace {

// Dialog boxes: top, left, bottom, right.
constexpr window_rect question_box = {8, 20, 14, 59}; // exit, review and ZAP
constexpr window_rect scan_box = {9, 15, 13, 64};

// The saved area: one row and one column more than the box, for its shadow.
window_rect saved_area(const window_rect& b) {
    return window_rect{b.top, b.left, static_cast<uint8_t>(b.bottom + 1),
                       static_cast<uint8_t>(b.right + 1)};
}

void open_box(const window_rect& b) {
    save_window(saved_area(b));
    draw_box(b.left, b.top, b.right, b.bottom, "", colour_dialog);
}

void close_box(const window_rect& b) {
    restore_window(saved_area(b));
}

// Reads keys until one of `answers` (a zero-terminated list) arrives; others are ignored.
uint16_t read_answer(const uint16_t* answers) {
    for (;;) {
        uint16_t k = get_key();
        for (const uint16_t* a = answers; *a; ++a)
            if (*a == k) return k;
    }
}

// F3 of the exit warning: the report and the addendum file, then "Saving..." is erased.
void save_and_leave() {
    save_report_and_addendum();
    put_text(24, 0, "                      ", colour_background);
}

bool review_file_exists() {
    const char* path = companion_path(companion::review, report().name);
    uint8_t attr = 0;
    return path && plat::dos_get_attr(path, attr) == plat::dos_ok;
}

} // namespace

questions_state& questions() {
    static questions_state s;
    return s;
}

void reset_questions() {
    questions() = questions_state{};
}

uint16_t exit_warning() {
    open_box(question_box);
    put_text(9, 36, "WARNING!", colour_dialog);
    put_text(10, 22, "You Are About To Exit Without Saving", colour_dialog);
    put_text(11, 26, "Exit Without Saving? (Y/N)", colour_dialog);
    put_text(13, 28, "or F3 to Save and Exit", colour_dialog);
    set_cursor(11, 52);
    static constexpr uint16_t answers[] = {'Y', 'y', 'N', 'n', key_enter, key_f3, 0};
    uint16_t k = read_answer(answers);
    close_box(question_box);
    if (k == key_f3) {
        save_and_leave();
        return 1;
    }
    return k == 'Y' || k == 'y';
}

int scan_question() {
    open_box(scan_box);
    put_text(11, 29, "Scan Data Into Form? Y", colour_dialog);
    set_cursor(11, 50);
    static constexpr uint16_t answers[] = {'Y', 'y', 'N', 'n', key_enter, 0};
    uint16_t k = read_answer(answers);
    close_box(scan_box);
    return k != 'N' && k != 'n';
}

int review_question() {
    auto& q = questions();
    set_cursor_shape(15, 0);
    open_box(question_box);
    q.view_or_analyse = 0;
    int answer = 0;
    if (!review_file_exists()) {
        put_text(10, 28, "On-Screen Vetrix", colour_dialog);
        put_text(12, 27, "Press A to begin Analysis", colour_dialog);
        uint16_t k = get_key();
        answer = k == 'A' || k == 'a';
    } else {
        put_text(9, 28, "On-Screen Vetrix", colour_dialog);
        put_text(10, 31, "Analysis Complete", colour_dialog);
        put_text(12, 27, "Press <Return> to View or", colour_dialog);
        put_text(13, 27, "Press A to begin Analysis", colour_dialog);
        uint16_t k = get_key();
        if (k == key_enter) q.view_or_analyse = 1;
        answer = k == key_enter || k == 'A' || k == 'a';
    }
    close_box(question_box);
    set_cursor_shape(0, 7);
    return answer;
}

int zap_question() {
    open_box(question_box);
    if (editor_hooks().addendum_mode()) {
        put_text(11, 29, "ZAP Addendum <Y/N>? N", colour_dialog);
        set_cursor(11, 49);
    } else {
        put_text(11, 30, "ZAP Screen <Y/N>? N", colour_dialog);
        set_cursor(11, 48);
    }
    static constexpr uint16_t answers[] = {'Y', 'y', 'N', 'n', key_enter, 0};
    uint16_t k = read_answer(answers);
    close_box(question_box);
    return k == 'Y' || k == 'y';
}
