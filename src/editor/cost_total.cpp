// The cost-to-complete total: the four cost figures of B-1 and B-2 summed into B-2-5.
#include "editor/cost_total.h"

#include "editor/editor_state.h"
#include "editor/field_helpers.h"

int cost_total(int next, int key) {
    const editor_state& e = editor();
    field_def* fields = current_fields();
    // The null check must come first, since the last test indexes `fields`. Only the field index
    // is tested, not which screen is current.
    if (!fields || (e.field != 1 && e.field != 3) || !field_changed(fields[e.field])) return next;

    field_def* total = screen_field('B', 1, 4);
    // Screen and field numbers count from 0 here, so ('B', 0, 1) is B-1-2. A part that isn't found
    // adds nothing to the sum.
    field_def* parts[] = {screen_field('B', 0, 1), screen_field('B', 0, 3), screen_field('B', 1, 1),
                          screen_field('B', 1, 3)};
    if (!total) return next;
    double sum = 0;
    for (field_def* p : parts)
        if (p) sum += field_number(*p);
    set_field_number(*total, sum);
    if (e.page_letter == 'B' && e.screen_number == 1) redraw_field(*total);
    return next;
}
