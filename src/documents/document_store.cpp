// The document commands' state, the current field, and the names of its files.
#include "documents/document_store.h"

#include "documents/doc_command.h"
#include "form/lookups.h"

#include <cstdio>
#include <cstring>

document_store_state& document_store() {
    static document_store_state s;
    return s;
}

void reset_document_store() {
    document_store() = document_store_state{};
}

void set_document_place(const char* name, int row) {
    auto& s = document_store();
    std::snprintf(s.field, sizeof s.field, "%s", name ? name : "");
    s.field_row = row;
}

void set_document_field(const char* id) {
    // set_document_place leaves a typed command alone, so it is ended here, while the old field is
    // still current. An id without a field definition is still stored, with row 0.
    abandon_doc_command();
    const field_def* f = id ? find_field(id) : nullptr;
    set_document_place(id, f ? f->vrow : 0);
}

bool doc_file_path(doc_kind kind, char (&out)[path_buffer_size]) {
    out[0] = 0;
    const char* field = document_store().field;
    // Only documents need a current field; scraps go on with an empty one. `out` is already empty,
    // so each false answer leaves it so.
    if (kind == doc_kind::documents && !field[0]) return false;
    const char* p =
        companion_path(kind == doc_kind::scraps ? companion::scrap : companion::document, field);
    if (!p) return false;
    std::snprintf(out, sizeof out, "%s", p);
    return true;
}
