// The addendum writer's seams: the commands whose work lies in other modules (the ZAP
// question, blocks, documents and scraps, extraction, the save of the report) and where the
// text taken back from a section is stored in the form field. The program fills them at
// start-up; until then each has a safe default (a command beeps, nothing is stored or saved).
#pragma once

struct addendum_hooks_state {
    // Alt-Z: 1 = reload the section. Default: beep, 0.
    int (*zap_question)();
    // ^K and the key after it. Default: beep.
    void (*block_command)();
    // F6 (documents), Shift-F6 (scraps) on a text line. Default: beep.
    void (*insert_documents)(bool scraps);
    // Alt-X. Default: beep.
    void (*extract_section)();
    // F2: the report and its addendum file (0 saved, 1 given up). Default: nothing saved, 1.
    int (*save_files)();
    // The text that leaving a section from a TEXT field leaves for the field, stored into its
    // value (cut to its width). Default: only the line buffer keeps it.
    void (*store_field)(const char* text);
};

addendum_hooks_state& addendum_hooks();
// Tests: every seam back to its default.
void reset_addendum_hooks();
