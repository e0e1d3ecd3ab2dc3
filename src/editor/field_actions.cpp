// The three action tables of the form and the loop that runs the rows matching a field.
#include "editor/field_actions.h"

#include "editor/cost_total.h"
#include "editor/editor_state.h"
#include "editor/invoice_actions.h"
#include "editor/question_highlight.h"
#include "editor/skip_rules.h"

namespace {

// After every key on a field. E-1-16 matches both its invoice-total row and the amount-due
// row, so the amount due is computed twice.
constexpr action_row leave_table[] = {
    {'B', 1, 4, 4, question_normal},
    {'C', 0, 0, 0, question_normal},
    {'C', 1, 0, 6, question_normal},
    {'B', 0, 0, 3, cost_total},
    {'B', 1, 0, 3, cost_total},
    {'C', 0, 0, 3, skip_comment_after_yes},
    {'C', 1, 0, 3, skip_comment_after_no},
    {'D', 0, 0, 0, skip_date_after_not_completed},
    {'E', 0, 7, 7, invoice_total},
    {'E', 0, 9, 9, invoice_total},
    {'E', 0, 11, 11, invoice_total},
    {'E', 0, 13, 13, invoice_total},
    {'E', 0, 15, 15, invoice_total},
    {'E', 0, 6, 6, skip_empty_detail_lines},
    {'E', 0, 8, 8, skip_empty_detail_lines},
    {'E', 0, 10, 10, skip_empty_detail_lines},
    {'E', 0, 12, 12, skip_empty_detail_lines},
    {'E', 0, 14, 14, skip_empty_detail_lines},
    {'E', 0, 16, 17, tax},
    {'E', 0, 15, 19, amount_due},
    {0, 0, 0, 0, nullptr},
};

// When a field is about to become current.
constexpr action_row entry_table[] = {
    {'B', 1, 4, 4, question_highlighted},
    {'C', 0, 0, 0, question_highlighted},
    {'C', 1, 0, 6, question_highlighted},
    {0, 0, 0, 0, nullptr},
};

// After a screen is drawn: this form has none.
constexpr screen_action_row screen_table_rows[] = {
    {0, 0, nullptr},
};

int run_rows(const action_row* table, int tested, int index, int key) {
    const editor_state& e = editor();
    for (const action_row* r = table; r->letter; ++r) {
        if (r->letter != e.page_letter || r->screen != e.screen_number) continue;
        if (tested < r->first || tested > r->last) continue;
        int answer = r->action(index, key);
        if (answer < -2 || answer > e.stop_count) answer = index;
        index = answer;
    }
    return index;
}

} // namespace

int leave_actions(int next, int key) {
    return run_rows(leave_table, editor().field, next, key);
}

int entry_actions(int field, int key) {
    return run_rows(entry_table, field, field, key);
}

void screen_actions(int screen_number, char letter) {
    for (const screen_action_row* r = screen_table_rows; r->letter; ++r)
        if (r->letter == letter && r->screen == screen_number) r->action();
}
