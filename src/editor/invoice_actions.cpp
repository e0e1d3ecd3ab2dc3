// The invoice's totals, tax and amount due, computed into E-1's fields whenever the field the
// user leaves has changed, and the skip over empty detail lines.
#include "editor/invoice_actions.h"

#include "common/keys.h"
#include "editor/editor_state.h"
#include "editor/field_helpers.h"

namespace {

// Indexes of E-1's fields.
constexpr int amount_fields[] = {7, 9, 11, 13, 15};
constexpr int invoice_total_field = 16;
constexpr int tax_rate_field = 17;
constexpr int tax_field = 18;
constexpr int amount_paid_field = 19;
constexpr int amount_due_field = 20;

field_def* invoice_field(int index) {
    return screen_field('E', 0, index);
}

// A missing field or one without a value buffer counts as 0, so the sums below need no checks of
// their own.
double number_of(int index) {
    field_def* f = invoice_field(index);
    return f ? field_number(*f) : 0;
}

void store(int index, double v) {
    field_def* f = invoice_field(index);
    if (!f) return;
    set_field_number(*f, v);
    redraw_field(*f);
}

// Tests the field being left, not the one in `next`; every recalculation here depends on it.
bool current_changed() {
    field_def* fields = current_fields();
    int cur = editor().field;
    return fields && cur >= 0 && field_changed(fields[cur]);
}

} // namespace

int invoice_total(int next, int key) {
    if (current_changed()) {
        double sum = 0;
        for (int i : amount_fields) sum += number_of(i);
        store(invoice_total_field, sum);
    }
    // The order matters: the tax reads the total just stored, and the amount due reads both. Their
    // answers can be dropped because each hands back `next`.
    tax(next, key);
    amount_due(next, key);
    return next;
}

int skip_empty_detail_lines(int next, int key) {
    int cur = editor().field;
    field_def* description = invoice_field(cur);
    field_def* amount = invoice_field(cur + 1);
    if (!description || !amount || !field_empty(*description) || !field_empty(*amount)) return next;
    // A backward move or a `next` of -1 also fails the test against `cur`, so it passes through
    // unchanged.
    if (key == key_tab || key == key_shift_tab || cur >= next) return next;
    return invoice_total_field;
}

// The rate is a percentage: 5 on a total of 200 gives 10.
int tax(int next, int key) {
    if (current_changed())
        store(tax_field, number_of(tax_rate_field) / 100 * number_of(invoice_total_field));
    return next;
}

// Not held at zero: 200 + 10 - 250 stores -40.
int amount_due(int next, int key) {
    if (current_changed())
        store(amount_due_field,
              number_of(invoice_total_field) + number_of(tax_field) - number_of(amount_paid_field));
    return next;
}
