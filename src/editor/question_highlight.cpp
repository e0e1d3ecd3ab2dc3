// The questions that light up with their fields: which static text starts the question of a
// field, and its writing in the highlight or the question colour.
#include "editor/question_highlight.h"

#include "common/colours.h"
#include "common/screen.h"
#include "editor/editor_state.h"

namespace {

struct question {
    char letter;
    int screen; // number within the letter, from 0
    int field;  // index in the screen's list
    int row, col;
    const char* text;
};

constexpr question questions[] = {
    {'B', 1, 4, 19, 2, "TOTAL ESTIMATED REMAINING"},
    {'C', 0, 0, 5, 2, "At the time of inspection were the electrical and plumbing systems 100%"},
    {'C', 1, 0, 3, 2, "Are there any economic conditions that would adversely affect the initial"},
    {'C', 1, 3, 11, 2,
     "Have any SIGNIFICANT CHANGES been made from the original plans & specs. that"},
    {'C', 1, 6, 20, 2, "Because of these changes,"},
};

void write_question(int field, int colour) {
    const editor_state& e = editor();
    if (!e.screen_output) return;
    for (const question& q : questions)
        if (q.letter == e.page_letter && q.screen == e.screen_number && q.field == field)
            put_text(q.row, q.col, q.text, colour);
}

} // namespace

int question_highlighted(int field, int key) {
    write_question(field, colour_highlight);
    return field;
}

int question_normal(int next, int key) {
    write_question(editor().field, colour_label);
    return next;
}
