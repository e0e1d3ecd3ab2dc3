// The claims on the document and scrap files and the status display. A file is usable when
// this station holds it, when it is free (then it is claimed), or when it does not exist;
// a file that exists and cannot be claimed is in use by another station.
#include "documents/doc_status.h"

#include "common/screen.h"
#include "common/shared_files.h"
#include "documents/document_file.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int status_row = 24, status_col = 50, status_colour = 6, blank_colour = 11;

const char* const status_texts[2][3] = {
    {"Documents available   ", "No documents available", "Documents in use      "},
    {"Scraps available      ", "No scraps available   ", "Scraps in use         "},
};

doc_claim& claim_of(doc_kind kind) {
    return document_store().claims[static_cast<int>(kind)];
}

bool file_exists(const char* path) {
    uint8_t attr = 0;
    return plat::dos_get_attr(path, attr) == plat::dos_ok && !(attr & plat::attr_directory);
}

void give_up(doc_claim& c) {
    if (c.held) release_shared_file(c.path);
    c.held = false;
}

// The claim slot for `path`, giving up a claim held on another file of the kind.
doc_claim& slot_for(doc_kind kind, const char* path) {
    doc_claim& c = claim_of(kind);
    if (std::strcmp(c.path, path) != 0) {
        give_up(c);
        std::snprintf(c.path, sizeof c.path, "%s", path);
        c.usable = false;
    }
    return c;
}

} // namespace

doc_file_state check_doc_file(doc_kind kind, const char* path) {
    doc_claim& c = slot_for(kind, path);
    doc_file_state state;
    if (c.held && file_exists(path)) {
        state = doc_file_state::available;
    } else if (claim_shared_file(path) == 1) {
        c.held = true;
        state = doc_file_state::available;
    } else {
        c.held = false;
        state = file_exists(path) ? doc_file_state::in_use : doc_file_state::none;
    }
    c.usable = state != doc_file_state::in_use;
    return state;
}

doc_file_state show_doc_status(doc_kind kind, const char* path) {
    doc_file_state state = check_doc_file(kind, path);
    put_text(status_row, status_col, status_texts[static_cast<int>(kind)][static_cast<int>(state)],
             status_colour);
    return state;
}

void clear_doc_status() {
    set_write_position(status_row, status_col);
    repeat_char(22, ' ', blank_colour);
}

bool doc_file_usable(doc_kind kind) {
    return claim_of(kind).usable;
}

bool claim_for_write(doc_kind kind, const char* path) {
    doc_claim& c = slot_for(kind, path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (c.held && file_exists(path)) return true;
        if (claim_shared_file(path) == 1) return c.held = true;
        c.held = false;
        if (file_exists(path)) break;
        // Missing: created here already claimed, unless another station was quicker.
        int made = create_doc_file(path);
        if (made == 0) return c.held = true;
        if (made == -2) break;
    }
    c.usable = false;
    return false;
}

void release_doc_claims() {
    for (doc_claim& c : document_store().claims) give_up(c);
}

void release_doc_claim(doc_kind kind) {
    give_up(claim_of(kind));
}

bool holds_doc_claim(doc_kind kind, const char* path) {
    const doc_claim& c = claim_of(kind);
    return c.held && std::strcmp(c.path, path) == 0;
}
