// Skip rules: forward moves out of a Yes/No group that jump over a comment or date field the
// answer leaves without use. Tab and Shift-Tab never skip.
#include "editor/skip_rules.h"

#include "common/keys.h"
#include "editor/editor_state.h"
#include "editor/field_helpers.h"

namespace {

bool forward_move(int next, int key) {
    return key != key_tab && key != key_shift_tab && editor().field < next;
}

// Shared by the C screens: the current field heads a Yes/No group (index 0 or 3) whose cells
// hold the answer wanted; the comment field follows the group's member.
int skip_comment(int next, int key, bool yes_marked) {
    int cur = editor().field;
    field_def* fields = current_fields();
    if (!fields || !forward_move(next, key) || (cur != 0 && cur != 3)) return next;
    bool yes = !field_empty(fields[cur]);
    bool no = !field_empty(fields[cur + 1]);
    if (yes != yes_marked || no == yes_marked) return next;
    return field_empty(fields[cur + 2]) ? next + 1 : next;
}

} // namespace

int skip_comment_after_yes(int next, int key) {
    return skip_comment(next, key, true);
}

int skip_comment_after_no(int next, int key) {
    return skip_comment(next, key, false);
}

int skip_date_after_not_completed(int next, int key) {
    field_def* completed = screen_field('D', 0, 0);
    field_def* date = screen_field('D', 0, 2);
    if (!completed || !date || !forward_move(next, key) || !field_empty(*completed)) return next;
    return field_empty(*date) ? next + 1 : next;
}
