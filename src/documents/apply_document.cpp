// apply_document: documents put into a field and its group (by replacing, appending or, in
// insert mode, inserting at the cursor), and the field's group saved as a document.
#include "documents/apply_document.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "documents/doc_status.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/documents_hooks.h"
#include "documents/field_groups.h"
#include "documents/view_documents.h"
#include "form/report_file.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Carries out the insert or save request that the command code left in the document store, and
// uses it up before acting on it. An insert reads each listed document, edits the values of the
// current field and its group in place, then redraws them and either sets the cursor or pushes
// Enter keys. A save claims the document file before it writes the same group's values as one
// document. Both paths size the group from the store's field id, cut down to the fillable fields
// in the list.
constexpr int line_limit = 998; // the text field editor's text limit

bool fillable(const field_def& f) {
    // The end marker is tested first, so a group near the end of the list stops there instead of
    // running past it.
    return f.ftype != ftype_end && f.value && f.width > 0 && text_like(kind_of(f));
}

// The fields of the group that starts at field i, as far as the list has fillable ones.
int group_fields(field_def* fields, int i) {
    int want = group_size(document_store().field);
    int n = 0;
    while (n < want && fillable(fields[i + n])) ++n;
    return n;
}

// Text beyond the field's width is cut: "SMITH & CO" in a field of width 5 becomes "SMITH". The
// terminator can land at index width, so the value buffer needs width + 1 bytes.
void store(field_def& f, const std::string& text) {
    size_t n =
        text.size() < static_cast<size_t>(f.width) ? text.size() : static_cast<size_t>(f.width);
    std::memcpy(f.value, text.data(), n);
    f.value[n] = 0;
}

int string_count(char* const* doc) {
    int n = 0;
    while (doc[n]) ++n;
    return n;
}

// A document with text: a deleted one (empty strings only) counts as missing.
bool has_text(char* const* doc) {
    for (char* const* p = doc; p && *p; ++p)
        if (**p) return true;
    return false;
}

// The report header's record of the document last placed into the client or appraiser block.
void note_document_number(int number) {
    const char* id = document_store().field;
    if (std::strcmp(id, "F-1-2") == 0) report().client_doc = static_cast<uint16_t>(number);
    if (std::strcmp(id, "D-1-4") == 0) report().appr_doc = static_cast<uint16_t>(number);
}

apply_result insert(field_def* fields, int i, int cursor, bool insert_mode, const doc_request& r) {
    char path[path_buffer_size];
    apply_result result{i, 0};
    const int group = group_fields(fields, i);
    if (group == 0 || !doc_file_path(doc_kind::documents, path)) return result;

    int numbers[number_list_max];
    int count = number_list_numbers(r.list, numbers, number_list_max);
    if (r.list.length == 0) {
        numbers[0] = view_documents(path, false);
        count = numbers[0] > 0 ? 1 : 0;
    }

    // The old texts are copied before the loop overwrites the fields, because field_replaced is
    // given them afterwards.
    std::string old[max_doc_strings];
    for (int k = 0; k < group; ++k) old[k] = fields[i + k].value;
    bool replaced[max_doc_strings] = {};
    int filled = 0; // fields given a document's string
    int applied = 0;
    bool inserted = false;
    int at = cursor;
    for (int c = 0; c < count; ++c) {
        char** doc = read_doc(path, numbers[c]);
        if (!has_text(doc)) {
            free_doc(doc);
            continue;
        }
        // With several numbers, the first document that has text is the one recorded; missing and
        // empty ones before it are skipped.
        if (applied == 0) note_document_number(numbers[c]);
        const int strings = string_count(doc);
        if (insert_mode && cursor > 0 && strings == 1) {
            field_def& f = fields[i];
            std::string text = f.value;
            if (at > static_cast<int>(text.size())) at = static_cast<int>(text.size());
            // Later pieces bring their own space. With "abc def", cursor 3 and documents "X" and
            // "Y", the text becomes "abcX Y def" and `at` goes from 3 to 4 to 6.
            std::string piece = applied > 0 ? std::string(" ") + doc[0] : std::string(doc[0]);
            // The comparison keeps the unsigned subtraction from wrapping when the text is already
            // at the limit.
            size_t room = text.size() < line_limit ? line_limit - text.size() : 0;
            if (piece.size() > room) piece.resize(room);
            text.insert(static_cast<size_t>(at), piece);
            at += static_cast<int>(piece.size());
            store(f, text);
            inserted = true;
            if (filled < 1) filled = 1;
        } else {
            const int n = strings < group ? strings : group;
            for (int k = 0; k < n; ++k) {
                field_def& f = fields[i + k];
                if (applied == 0) {
                    store(f, doc[k]);
                    replaced[k] = true;
                } else {
                    store(f, std::string(f.value) + " " + doc[k]);
                }
            }
            if (n > filled) filled = n;
        }
        ++applied;
        free_doc(doc);
    }
    // Nothing went in, so the cursor stays put and no Enter is pushed.
    if (applied == 0) {
        result.text_start = cursor;
        return result;
    }

    auto& h = documents_hooks();
    for (int k = 0; k < filled; ++k) {
        h.redraw_field(fields, i + k);
        if (replaced[k]) h.field_replaced(fields, i + k, old[k].c_str());
    }
    if (inserted && filled == 1) {
        int len = static_cast<int>(std::strlen(fields[i].value));
        // store may have cut the text to the field's width, so the cursor is held within what
        // remains.
        result.text_start = at < len ? at : len;
    } else {
        for (int k = 0; k < filled; ++k) push_key(key_enter);
    }
    return result;
}

void save(field_def* fields, int i, int number) {
    char path[path_buffer_size];
    const int group = group_fields(fields, i);
    if (group == 0 || !doc_file_path(doc_kind::documents, path)) return;
    if (!doc_file_usable(doc_kind::documents) || !claim_for_write(doc_kind::documents, path)) {
        beep();
        return;
    }
    // The extra slot stays null and ends the list even for a full group.
    const char* strings[max_doc_strings + 1] = {};
    for (int k = 0; k < group; ++k) strings[k] = fields[i + k].value;
    int index = write_doc(path, strings, number);
    if (index < 0) {
        beep();
        return;
    }
    char text[32];
    // write_doc answers a zero-based index, so index 0 is shown as document 1.
    std::snprintf(text, sizeof text, "<Doc saved as %d>", index + 1);
    put_text(24, 50, text, colour_input);
}

} // namespace

apply_result apply_document(field_def* fields, int i, int cursor, bool insert_mode) {
    doc_request r = document_store().request;
    // Cleared before any early return, so a request cannot run a second time on a later call.
    document_store().request = doc_request{};
    if (!fields || i < 0 || !r.waiting) return {i, cursor};
    if (r.save) {
        save(fields, i, r.number);
        return {i, cursor};
    }
    return insert(fields, i, cursor, insert_mode, r);
}
