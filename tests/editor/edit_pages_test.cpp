// The page loop: the end-of-screen question and its answers, moving back out of a screen,
// browsing with PgDn, leaving the form proper into the main menu, the keys that end a
// stretch with what edit_pages answers, and the automatic save.
#include "edit_loop_fixture.h"
#include "form/shared_run.h"

#include <string>
#include <vector>

namespace {

using Pages = EditLoopTest;

// ---- the end-of-screen question ----------------------------------------------------------

TEST_F(Pages, EnterOnLastFieldOfA1AsksAndEachAnswerMoves) {
    // Enter and 'y' both go forward to B-1, while 'N' and Down start A-1 over. Up and F5 return to
    // its last field. A digit is not a field number: '5' lands on A-1-4 and '9' on A-1-6, the last
    // of six. A page letter works in lower case too.
    struct {
        int answer;
        const char* then; // field id shown at the next key read
        char page;
    } const cases[] = {
        {key_enter, "B-1-1", 'B'}, {'y', "B-1-1", 'B'},    {'N', "A-1-1", 'A'},
        {key_down, "A-1-1", 'A'},  {key_up, "A-1-6", 'A'}, {key_f5, "A-1-6", 'A'},
        {'5', "A-1-4", 'A'},       {'0', "A-1-1", 'A'},    {'9', "A-1-6", 'A'},
        {'c', "C-1-1", 'C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        reset_editor();
        // The indices below count from the start of one case, so the reads of the case before must
        // go.
        reads.clear();
        // Six Enters are read on A-1-1 to A-1-6, giving reads 0 to 5. The question then takes 'x'
        // (read 6) and the answer (read 7), and F1 is read on the field reached (read 8), nine in
        // all.
        for (int n = 0; n < 6; ++n) type({key_enter});
        type({'x', c.answer, key_f1}); // a key of no use asks again
        EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
        ASSERT_EQ(9u, reads.size());
        EXPECT_EQ("A-1-6", reads[5].id);
        EXPECT_TRUE(question_shown(reads[6]));
        EXPECT_TRUE(question_shown(reads[7]));
        EXPECT_EQ(c.then, reads[8].id);
        EXPECT_EQ(std::string(22, ' '), reads[8].status.substr(0, 22));
        EXPECT_EQ(c.page, editor().page_letter);
    }
}

TEST_F(Pages, UpFromB1ShowsA1QuestionAtOnceThenEntersItsLastField) {
    // Each record is taken just before its key is handed over, so reads[1] is what the first Up
    // brought up: A-1 with its question already waiting. The second Up answers that question and
    // enters the last field.
    type({key_up, key_up, key_f1});
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    ASSERT_EQ(3u, reads.size());
    EXPECT_EQ("B-1-1", reads[0].id);
    EXPECT_NE(std::string::npos, reads[1].title.find("*** SUBJECT ***"));
    EXPECT_TRUE(question_shown(reads[1]));
    EXPECT_EQ("A-1-6", reads[2].id);
    EXPECT_EQ(15, reads[2].row);
    EXPECT_EQ(52, reads[2].col);
    EXPECT_EQ('A', editor().page_letter);
}

TEST_F(Pages, UpFromC1GoesBackToB2) {
    type({key_up, key_f1});
    EXPECT_EQ(key_f1, edit_pages('C', 0, 0));
    EXPECT_EQ('B', editor().page_letter);
    // screen_number counts from zero within its letter, so 1 is B-2.
    EXPECT_EQ(1, editor().screen_number);
}

TEST_F(Pages, PgDnOnAnyFieldOfB1BrowsesB2) {
    for (int enters : {0, 2, 3}) {
        SCOPED_TRACE(enters);
        reset_editor();
        reads.clear();
        for (int n = 0; n < enters; ++n) type({key_enter});
        type({key_pgdn, 'N', key_f1});
        EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
        // One read for each Enter, then PgDn on the field, 'N' at the question of B-2 and F1 on
        // its first field.
        ASSERT_EQ(static_cast<size_t>(enters) + 3, reads.size());
        const auto& browsed = reads[enters + 1];
        EXPECT_EQ("B-2-1", browsed.id);
        EXPECT_TRUE(question_shown(browsed));
        EXPECT_EQ("SITE:", text(5, 2, 5));
        EXPECT_EQ("B-2-1", reads[enters + 2].id);
        EXPECT_EQ(6, reads[enters + 2].row);
        EXPECT_EQ(25, reads[enters + 2].col);
        EXPECT_EQ(1, editor().screen_number);
    }
}

TEST_F(Pages, PgUpBrowsesBackAndF10AtTheQuestionBrowsesOn) {
    // PgUp from B-2 shows B-1's question; F10 there browses B-2, whose question shows at once.
    type({key_pgup, key_f10, key_f1});
    // With resume set, the stretch starts at this zero-based screen, B-2, instead of B-1. Both
    // values are used up by the start, as the last two checks show.
    shared_run().remembered_screen = 1;
    shared_run().resume = true;
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    ASSERT_EQ(3u, reads.size());
    EXPECT_EQ("B-2-1", reads[0].id);
    EXPECT_EQ("B-1-1", reads[1].id);
    EXPECT_TRUE(question_shown(reads[1]));
    EXPECT_EQ("B-2-1", reads[2].id);
    EXPECT_TRUE(question_shown(reads[2]));
    EXPECT_FALSE(shared_run().resume);
    EXPECT_EQ(0, shared_run().remembered_screen);
}

TEST_F(Pages, ForwardFromD1IntoTheMainMenu) {
    type({key_f10, key_enter});
    // No F1 is typed here: going forward out of D is itself answered as key_f1, with the page
    // letter already moved on to E.
    EXPECT_EQ(key_f1, edit_pages('D', 0, 0));
    EXPECT_EQ('E', editor().page_letter);

    // Opened from the main menu, the key itself goes back.
    reset_editor();
    type({key_f10, key_enter});
    // The third argument says the stretch was opened from the main menu. The answer is then
    // key_f10 and the page letter stays D.
    EXPECT_EQ(key_f10, edit_pages('D', 0, 1));
    EXPECT_EQ('D', editor().page_letter);
}

TEST_F(Pages, ExtraPagesStopAtTheFirstChangeOfLetter) {
    type({key_f10, key_enter});
    // The second argument lets the extra pages be edited. Going forward from F would change the
    // letter, so the stretch ends there.
    EXPECT_EQ(key_f10, edit_pages('F', 1, 1));
    EXPECT_EQ('F', editor().page_letter); // the last screen shown

    // Without them, an extra page letter ends the stretch at once.
    reads.clear();
    EXPECT_EQ(0, edit_pages('F', 0, 1));
    EXPECT_TRUE(reads.empty());
}

// ---- keys that end a stretch -------------------------------------------------------------

TEST_F(Pages, WhatEditPagesAnswersForEachEndingKey) {
    // A confirmed Esc answers key_f3 just as a confirmed F3 does; only save_on_exit, false after
    // Esc, tells the two apart.
    struct {
        const char* name;
        int from_menu;
        std::vector<int> keys;
        int answer;
        char page;
        bool save_on_exit;
    } const cases[] = {
        {"F1", 0, {key_f1}, key_f1, 'A', true},
        {"Shift-F1", 0, {key_shift_f1}, key_shift_f1, 'A', true},
        {"F3 confirmed", 0, {key_f3, key_enter}, key_f3, 'A', true},
        {"F3 refused", 0, {key_f3, 'n', key_f1}, key_f1, 'A', true},
        {"Esc confirmed", 0, {key_esc, 'Y'}, key_f3, 'A', false},
        {"F4 from the menu", 1, {key_f4}, key_f4, 'A', true},
        {"F3 at the question", 0, {key_f10, key_f3}, key_f3, 'A', true},
        {"F1 at the question", 0, {key_f10, key_f1}, key_f1, 'A', true},
        {"Shift-F1 at the question", 0, {key_f10, key_shift_f1}, key_shift_f1, 'A', true},
        {"page letter at the question", 0, {key_f10, 'C', key_f1}, key_f1, 'C', true},
        {"current letter at the question", 0, {key_enter, key_f10, 'A', key_f1}, key_f1, 'A', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_editor();
        reads.clear();
        // Set afresh for each case, since the confirmed Esc leaves it false for the cases after
        // it.
        shared_run().save_on_exit = true;
        for (int k : c.keys) type({k});
        EXPECT_EQ(c.answer, edit_pages('A', 0, c.from_menu));
        // An empty queue proves the stretch ended on the last key of the case and not on an
        // earlier one.
        EXPECT_TRUE(keys.keys.empty());
        EXPECT_EQ(c.page, editor().page_letter);
        EXPECT_EQ(c.save_on_exit, shared_run().save_on_exit);
    }
}

TEST_F(Pages, F3AsksAreYouSure) {
    type({key_f3, key_enter});
    EXPECT_EQ(key_f3, edit_pages('A', 0, 0));
    ASSERT_EQ(2u, reads.size());
    EXPECT_EQ("Are you sure <Y/N>? Y", reads[1].status.substr(0, 21));
    EXPECT_EQ(5, reads[1].colour_at(24, 0));
    // The question is 21 characters long, so column 20 puts the cursor on its preset Y, which
    // Enter accepts.
    EXPECT_EQ(20, reads[1].col);
    EXPECT_EQ(std::string(22, ' '), text(24, 0, 22)); // blanked after the answer
    EXPECT_TRUE(coloured(24, 0, 22, 11));
}

TEST_F(Pages, EscShowsTheExitWarningAndNoKeepsEditingTheSameField) {
    type({key_enter, key_esc, 'N', key_esc, 'y'});
    EXPECT_EQ(key_f3, edit_pages('A', 0, 0));
    ASSERT_EQ(5u, reads.size());
    EXPECT_EQ("A-1-2", reads[1].id);
    // The warning is looked up in the copy of the screen kept with each read, because later keys
    // have changed the live screen by now.
    EXPECT_EQ("WARNING!", reads[2].at(9, 36, 8));
    EXPECT_EQ("WARNING!", reads[4].at(9, 36, 8));
    EXPECT_EQ("A-1-2", reads[3].id);
    EXPECT_EQ(10, reads[3].row);
    EXPECT_EQ(27, reads[3].col);
    EXPECT_FALSE(shared_run().save_on_exit);
}

TEST_F(Pages, EscRefusedSetsSaveOnExitAgain) {
    type({key_esc, 'N', key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_TRUE(shared_run().save_on_exit);
    EXPECT_EQ("A-1-1", reads[2].id);
}

TEST_F(Pages, F4DoesNothingOutsideTheMenuAndReturnsFromIt) {
    type({key_f4, key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    ASSERT_EQ(2u, reads.size());
    EXPECT_EQ("A-1-1", reads[1].id);
    // Outside the menu columns 10 to 13 of the status row stay blank; opened from the menu they
    // read MENU, as checked below.
    EXPECT_EQ("    ", reads[1].status.substr(10, 4));

    reads.clear();
    type({key_f4});
    EXPECT_EQ(key_f4, edit_pages('A', 0, 1));
    ASSERT_EQ(1u, reads.size());
    EXPECT_EQ("MENU", reads[0].status.substr(10, 4));
    EXPECT_EQ(1, colour(24, 10));
}

TEST_F(Pages, ZapEmptiesTheScreenAndDrawsItAgain) {
    set("A-1-1", "ORDER 12");
    set("B-1-2", "5");
    type({key_alt_z, 'Y', key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_EQ("", value("A-1-1"));
    // Only the screen on show is emptied, so a value on B-1 survives.
    EXPECT_EQ("5", value("B-1-2"));
    EXPECT_EQ(std::string(15, '_'), text(8, 34, 15));

    // Queued keys are not read until edit_pages runs, so the value set on the next line is in
    // place before Alt-Z.
    type({key_alt_z, 'N', key_f1});
    set("A-1-1", "ORDER 12");
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_EQ("ORDER 12", value("A-1-1"));
}

TEST_F(Pages, ResumesAtTheRememberedScreenAndField) {
    shared_run().remembered_screen = 1;
    // Zero-based like the screen, so 2 is the third field, B-2-3. It goes back to -1 once used.
    shared_run().remembered_field = 2;
    shared_run().resume = true;
    type({key_f1});
    EXPECT_EQ(key_f1, edit_pages('B', 0, 0));
    ASSERT_EQ(1u, reads.size());
    EXPECT_EQ("B-2-3", reads[0].id);
    EXPECT_EQ(-1, shared_run().remembered_field);
}

// ---- automatic save ----------------------------------------------------------------------

TEST_F(Pages, AutomaticSaveOnEveryThirdArrivalAfterTheFirstThree) {
    settings()[ls::autosave_interval] = 3;
    shared_run().autosave_countdown = 3; // as the run sets it at start-up
    // PgUp on A-1 draws A-1 again: ten arrivals, one key read each.
    for (int n = 0; n < 9; ++n) type({key_pgup});
    type({key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    // Each entry is the number of keys read before a save. The first arrival comes after 0 keys,
    // so 3, 6 and 9 are the fourth, seventh and tenth arrivals.
    EXPECT_EQ((std::vector<int>{3, 6, 9}), save_reads);
}

TEST_F(Pages, AutomaticSaveOffAtIntervalZero) {
    // The interval is left at the zero the settings block starts with, so none of the six arrivals
    // saves.
    for (int n = 0; n < 5; ++n) type({key_pgup});
    type({key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    EXPECT_TRUE(save_reads.empty());
}

TEST_F(Pages, AutomaticSaveGivenUpEditingGoesOn) {
    settings()[ls::autosave_interval] = 1;
    save_answer = 1;
    type({key_f1});
    EXPECT_EQ(key_f1, edit_pages('A', 0, 0));
    // With interval 1 the very first arrival saves, before any key is read. Giving that save up
    // does not end the stretch: F1 is still read on A-1-1.
    EXPECT_EQ((std::vector<int>{0}), save_reads);
    ASSERT_EQ(1u, reads.size());
    EXPECT_EQ("A-1-1", reads[0].id);
}

} // namespace
