// The skip rules of the Yes/No questions: a comment field that the answer makes unnecessary
// is passed over when the cursor moves forward out of the question's choice group.
#pragma once

// C-1: after "Yes" on C-1-1 or C-1-4 (head marked, member empty), an empty comment after
// the group is passed over. Answers the field to go to.
int skip_comment_after_yes(int next, int key);
// C-2: the same after "No" (head empty, member marked) on C-2-1 or C-2-4.
int skip_comment_after_no(int next, int key);
// D-1: with "100% COMPLETED" (D-1-1) empty, an empty D-1-3 (the initial appraisal's date)
// is passed over.
int skip_date_after_not_completed(int next, int key);
