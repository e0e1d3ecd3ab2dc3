// The form editor's pop-up questions: leaving without saving (or saving and leaving with F3),
// the scanning and review confirmations with the review file test, and ZAP of a screen or an
// addendum section. Each saves the screen under its box and puts it back before answering.
#pragma once
#include <cstdint>

struct questions_state {
    // Set to 1 by review_question when the user chose to view the review file, cleared on
    // every call; the main loop reads it to choose between the viewer and a new analysis.
    uint16_t view_or_analyse = 0;
};

questions_state& questions();
// Tests: a fresh state (flag cleared, nothing installed).
void reset_questions();

// Esc: 1 = leave, 0 = stay. F3 saves the report and the addendum file first (asking while
// one cannot be written; the user's A gives up the save and leaves all the same).
uint16_t exit_warning();
// Alt-I: 1 = scan, 0 = no.
int scan_question();
// Alt-R: 1 = go on (view or analyse, by view_or_analyse), 0 = cancel.
int review_question();
// Alt-Z: 1 = empty the screen or the addendum section, 0 = leave it unchanged.
int zap_question();
