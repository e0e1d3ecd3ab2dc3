// The document store's commands: their one state (the command being typed in a field, the
// command handed over to apply_document, the field whose documents are meant, the claims on
// the document and scrap files). Their seams are in documents_hooks.h.
#pragma once
#include "common/paths.h"
#include "documents/number_list.h"
#include "form/form_tables.h"

#include <cstddef>

inline constexpr int doc_field_size = 10; // a field id or section name and the NUL

enum class doc_kind { documents = 0, scraps = 1 };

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
    char field[doc_field_size] = {}; // the field (or addendum section) whose documents apply
    int field_row = 0;               // the screen row the list windows keep clear of
    doc_claim claims[2];             // documents, scraps
    doc_command command;
    doc_request request;
};

document_store_state& document_store();
// Tests: no field, no claims, no command.
void reset_document_store();

// The form field being edited (its id names its document file) and its value row; a
// command left from another field ends.
void set_document_field(const char* id);
// The field or section meant, with the row that the list windows keep clear of.
void set_document_place(const char* name, int row);

// The document file of the current field, or the scrap file, into `out`; false (and `out`
// empty) when there is no current field or the path does not fit.
bool doc_file_path(doc_kind kind, char (&out)[path_buffer_size]);
