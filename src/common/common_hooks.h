// The common layer's seams: the save that a memory failure makes before the program ends with
// code 8 (the report and its addendum file, which live above this layer), and the form's help
// screens that Alt-H shows wherever it is pressed (fields, prompts, the addendum, the form
// editor's questions and choices, the document lists). The data-entry program fills them at
// start-up; by default nothing is saved and help beeps.
#pragma once

// Which failure is about to end the program: the near heap or the work buffer (either way
// the report is saved with the Abort/Retry prompt).
enum class memory_failure { heap, work_buffer };

struct common_hooks_state {
    // Saves the report and its addendum file; called only while the editing flag is set, and
    // once. Default: nothing is saved.
    void (*memory_failure_save)(memory_failure kind);
    // Help screen `screen` of the form's help file. Default: beep.
    void (*show_help)(int screen);
};

common_hooks_state& common_hooks();
// Tests: every seam back to its default.
void reset_common_hooks();
