// Whether this station may write the document file or the scrap file: the claims of the
// shared-file scheme taken and given up, and the status shown at row 24, column 50
// ("Documents available   ", "No documents available", "Documents in use      ").
#pragma once
#include "documents/document_store.h"

enum class doc_file_state {
    available, // free, or claimed by this station
    none,      // missing: it will be created
    in_use,    // held by another station
};

// Looks at the file `path` of `kind` (claiming it when it is free) and remembers whether it
// is usable. A claim held on another file of the same kind is given up first.
doc_file_state check_doc_file(doc_kind kind, const char* path);
// check_doc_file and its text shown at row 24, column 50 in colour index 6.
doc_file_state show_doc_status(doc_kind kind, const char* path);
// Blanks the status (22 blanks in colour index 11).
void clear_doc_status();
// Whether the last look found the file usable.
bool doc_file_usable(doc_kind kind);

// Right before a write: makes sure this station holds the file (a missing one is created,
// already claimed). False when another station holds it or it cannot be created.
bool claim_for_write(doc_kind kind, const char* path);
// Gives up this station's claims on both files (leaving a field, the end of the run).
void release_doc_claims();
// Gives up this station's claim on the file of `kind`.
void release_doc_claim(doc_kind kind);
// Whether this station holds the claim on `path` as the file of `kind`.
bool holds_doc_claim(doc_kind kind, const char* path);
