// The document store's commands: their one state (the command being typed in a field, the
// command handed over to apply_document, the field whose documents are meant, the claims on
// the document and scrap files) and the seams through which they reach the text field
// editor and the form editor, each with a safe default.
#pragma once
#include "common/paths.h"
#include "documents/number_list.h"
#include "form/form_tables.h"

#include <cstddef>

inline constexpr int doc_field_size = 10; // a field id or section name and the NUL

enum class doc_kind { documents = 0, scraps = 1 };

// What the layers above lend the document commands. Null members: the feature is off (no
// feedback shown, no prompt, nothing redrawn, no scrap marks shown).
struct documents_hooks {
    // The text field editor's line buffer (1000 bytes) and cursor index while a field is
    // edited, and its redisplay from an index (the cursor shown at its index afterwards).
    char* line = nullptr;
    int* cursor = nullptr;
    void (*redisplay)(int from) = nullptr;
    // A command is being typed (every key then comes to document_key) or has ended.
    void (*command_active)(bool on) = nullptr;
    // A one-line prompt of `width` characters at (row, col) in prompt mode: Enter accepts,
    // Esc empties. `text` (`cap` bytes) comes back cut to the width.
    void (*prompt)(int row, int col, int width, char* text, size_t cap) = nullptr;
    // Field k of a screen's list shown again through its layout.
    void (*redraw_field)(field_def* fields, int k) = nullptr;
    // The field actions after field k's text was replaced; `old_text` is the text before.
    void (*field_replaced)(field_def* fields, int k, const char* old_text) = nullptr;
    // Scrap marks shown at the cursor (0 first, 1 second), and taken off again.
    void (*set_scrap_mark)(int which) = nullptr;
    void (*clear_scrap_marks)() = nullptr;
    // Help screen n of the form's help file (Alt-H in a list).
    void (*show_help)(int screen) = nullptr;
};

// This station's claim on the document or the scrap file: the hidden attribute that tells
// other stations the file is in use.
struct doc_claim {
    char path[path_buffer_size] = {};
    bool held = false;   // this station holds the claim on `path`
    bool usable = false; // the last look found the file free or missing
};

// The command typed in a TEXT field after F6, Shift-F6 or Alt-F6.
struct doc_command {
    int state = 0;      // 0 idle, 1 after F6/Shift-F6, 2 save, 3 numbers, 5 marking, 6 marked
    bool scrap = false; // began with Shift-F6 or Alt-F6
    bool save = false;
    number_list list;
    int number = 0;            // the first number of the list; -1 new, 0 none
    int feedback = 0;          // characters shown in the field's text for the command
    int feedback_at = 0;       // where they start
    int marks = 0;             // scrap marks set
    int mark_at[2] = {-1, -1}; // their cursor indices
};

// An insert or save that the command hands to apply_document with F6.
struct doc_request {
    bool waiting = false;
    bool save = false;
    number_list list;
    int number = 0;
};

struct document_store_state {
    documents_hooks hooks;
    char field[doc_field_size] = {}; // the field (or addendum section) whose documents apply
    int field_row = 0;               // the screen row the list windows keep clear of
    doc_claim claims[2];             // documents, scraps
    doc_command command;
    doc_request request;
};

document_store_state& document_store();
// Tests: no field, no claims, no command, no seams.
void reset_document_store();

// The form field being edited (its id names its document file) and its value row; a
// command left from another field ends.
void set_document_field(const char* id);
// The field or section meant, with the row that the list windows keep clear of.
void set_document_place(const char* name, int row);

// The document file of the current field, or the scrap file, into `out`; false (and `out`
// empty) when there is no current field or the path does not fit.
bool doc_file_path(doc_kind kind, char (&out)[path_buffer_size]);
