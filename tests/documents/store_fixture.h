// A document store for tests: the drive tree with DOCPATH at C:\DOC\, the form with empty
// values, the text field editor lent to the document commands as the program lends it, keys
// from a list, and helpers that write and read document files and run a field's editing.
#pragma once
#include "common/fake_keys.h"
#include "common/keys.h"
#include "common/paths_fixture.h"
#include "common/screen.h"
#include "common/shared_files.h"
#include "common/windows.h"
#include "documents/apply_document.h"
#include "documents/doc_command.h"
#include "documents/doc_status.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/documents_hooks.h"
#include "editor/edit_loop.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/video.h"
#include "text/edit_text.h"
#include "text/text_flow.h"
#include "text/text_hooks.h"
#include "text/text_prompt.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace store {

using doc = std::vector<std::string>;

inline constexpr uint8_t colour_base = 0x40; // colour index i shows as attribute 0x40 + i

// A typist slower than the screen: no key is waiting while a field is drawn.
struct slow_keys : fake_keys {
    bool waiting() override { return false; }
};

// The keys of a text, one per character.
inline std::vector<uint16_t> typed(const char* text) {
    std::vector<uint16_t> k;
    for (const char* p = text; *p; ++p) k.push_back(static_cast<uint8_t>(*p));
    return k;
}

inline std::string file_bytes(const std::vector<doc>& docs) {
    std::string s = "\xFF\x01";
    s += static_cast<char>(docs.size() & 0xFF);
    s += static_cast<char>(docs.size() >> 8);
    for (const doc& d : docs) {
        for (const std::string& t : d) s += t + '\0';
        s += '\x1A';
    }
    return s;
}

inline const doc deleted{"", "", "", ""};

struct store_test : paths_tree {
    slow_keys keys;

    void SetUp() override {
        paths_tree::SetUp();
        for (int i = 0; i < 16; ++i)
            settings()[ls::colour_table + i] = static_cast<uint8_t>(colour_base + i);
        settings()[ls::insert_mode] = 1;
        set_location(DOCPATH, "C:", "\\DOC\\");
        folder("c/DOC");
        reset_screen();
        reset_window_stack();
        reset_pushback();
        reset_document_file();
        reset_document_store();
        reset_text_editor();
        reset_form();
        alloc_values();
        attach_form_texts();
        report().client_doc = report().appr_doc = 0;
        lend_text_editor();
    }
    void TearDown() override {
        reset_document_store();
        reset_text_editor();
        reset_form();
        reset_window_stack();
        reset_pushback();
        paths_tree::TearDown();
    }

    // The text field editor lent to the document commands, as the program does it.
    static void lend_text_editor() {
        auto& h = documents_hooks();
        h.line = text_editor().line;
        h.cursor = &text_editor().cursor;
        h.redisplay = redisplay_field_text;
        h.command_active = [](bool on) { text_editor().doc_command = on ? 1 : 0; };
        h.prompt = text_window_prompt;
        text_hooks().document_key = [](uint16_t& key) {
            switch (document_key(key)) {
            case doc_key_result::done: return document_result::done;
            case doc_key_result::hand_back: return document_result::hand_back;
            case doc_key_result::handle_normally: break;
            }
            return document_result::handle_normally;
        };
    }

    // ---- files ----
    static std::string host_of(const char* name) { return std::string("c/DOC/") + name; }
    void put_docs(const char* name, const std::vector<doc>& docs) {
        put(host_of(name), file_bytes(docs));
    }
    std::string doc_dir = "C:\\DOC\\"; // where read() and all() look
    doc read(const char* name, int n) const {
        std::string path = doc_dir + name;
        char** r = read_doc(path.c_str(), n);
        if (!r) return {"<none>"};
        doc d;
        for (char** p = r; *p; ++p) d.push_back(*p);
        free_doc(r);
        return d;
    }
    std::vector<doc> all(const char* name) const {
        std::vector<doc> v;
        std::string path = doc_dir + name;
        for (int n = 1, c = count_docs(path.c_str()); n <= c; ++n) v.push_back(read(name, n));
        return v;
    }

    // ---- fields ----
    static void set(const char* id, const char* text) {
        field_def* f = find_field(id);
        ASSERT_NE(nullptr, f) << id;
        std::snprintf(f->value, static_cast<size_t>(f->width) + 1, "%s", text);
    }
    static std::string value(const char* id) {
        field_def* f = find_field(id);
        return f && f->value ? f->value : "<none>";
    }

    // Edits field `id` from cursor index `start` with the keys as the form editor does:
    // EDIT_TEXT until it hands a key back, the text stored cut to the width, and F6 handed
    // to apply_document. Answers the key handed back; `result` receives apply_document's.
    uint16_t edit(const char* id, std::vector<uint16_t> k, int start = 0,
                  apply_result* result = nullptr) {
        int screen = 0, number = 0;
        field_def* f = find_field(id, &screen, &number);
        EXPECT_NE(nullptr, f) << id;
        if (!f) return 0;
        field_def* fields = screen_table()[screen].fields;
        layout_def& l = field_layout(*f, screen_table()[screen].layouts);
        set_document_field(id);
        keys.keys.insert(keys.keys.end(), k.begin(), k.end());
        text_field_show(l, f->value);
        EDIT_TEXT(start, 0);
        std::snprintf(f->value, static_cast<size_t>(f->width) + 1, "%s", text_editor().line);
        uint16_t back = get_key();
        if (back == key_f6) {
            apply_result r = apply_document(fields, number - 1, text_editor().cursor, true);
            if (result) *result = r;
        }
        return back;
    }

    // ---- the screen ----
    static std::string row_text(int row, int col, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(plat::video_memory()[(row * 80 + col + i) * 2]);
        return s;
    }
    static int colour(int row, int col) {
        return plat::video_memory()[(row * 80 + col) * 2 + 1] - colour_base;
    }
    // Everything on the screen, rows joined by newlines.
    static std::string screen_text() {
        std::string s;
        for (int r = 0; r < 25; ++r) s += row_text(r, 0, 80) + "\n";
        return s;
    }
};

} // namespace store
