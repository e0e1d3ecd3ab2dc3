// The questions and status texts of saving a report, on rows 23 and 24: "Saving...", the
// disk-full question and the error-writing question.
#pragma once
#include <cstdint>

// 22 blanks and "Saving..." on row 24.
void show_saving();
// Whether the drive named by the path's first character has room for `size` bytes (`free`
// answers the free space of a letter; below 0 for unknown, which passes). Asks
// "Disk Full!: A=Abort/R=Retry " while it has not; false when the user answers A.
bool ask_for_room(const char* path, uint32_t size, int32_t (*free)(char letter));
// The "Error writing %s:  A=Abort/R=Retry " question on row 23: true for a retry.
bool ask_retry_writing(const char* path);

// How many of these questions were shown so far in the run (the disk-full and the
// error-writing question), so that a caller can tell that rows 23 and 24 were written over.
struct report_questions_state {
    unsigned shown = 0;
};
report_questions_state& report_questions();
void reset_report_questions();
