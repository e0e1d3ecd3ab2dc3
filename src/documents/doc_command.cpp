// The document and scrap commands of a TEXT field, state by state: 0 idle, 1 after F6 or
// Shift-F6, 2 a save asked for, 3 numbers being typed, 5 marking a scrap, 6 both marks set.
// A key that a state does not name ends the command: the feedback goes, the status is
// cleared and the key is lost (or, while marking, edits as usual).
#include "documents/doc_command.h"

#include "common/keys.h"
#include "documents/doc_status.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/documents_hooks.h"
#include "documents/scrap_save.h"
#include "documents/view_documents.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char feedback_mark = '~';
constexpr int line_limit = 998; // the text field editor keeps its text below this

// The keys that move the cursor while a scrap is marked.
bool movement_key(uint16_t k) {
    switch (k) {
    case key_f5:
    case key_f9:
    case key_f7:
    case key_f8:
    case key_up:
    case key_down:
    case key_left:
    case key_right:
    case key_ctrl_right:
    case key_ctrl_left:
    case key_ctrl('S'):
    case key_ctrl('D'):
    case key_ctrl('F'):
    case key_ctrl('A'):
    case key_ctrl('E'):
    case key_ctrl('X'): return true;
    default: return false;
    }
}

bool digit(uint16_t k) {
    return k >= '0' && k <= '9';
}

doc_command& cmd() {
    return document_store().command;
}

documents_hooks_state& hooks() {
    return documents_hooks();
}

int text_length() {
    return static_cast<int>(strnlen(hooks().line, line_limit + 1));
}

// Shows `c` at the cursor, whatever the insert mode, and counts it.
void echo(char c) {
    auto& h = hooks();
    if (!h.line || !h.cursor) return;
    int len = text_length();
    int at = *h.cursor;
    if (len >= line_limit || at < 0 || at > len) return;
    if (cmd().feedback == 0) cmd().feedback_at = at;
    std::memmove(h.line + at + 1, h.line + at, static_cast<size_t>(len - at + 1));
    h.line[at] = c;
    ++*h.cursor;
    ++cmd().feedback;
    h.redisplay(at);
}

// Takes the feedback out of the field's text again; the cursor goes back where it stood.
void remove_feedback() {
    auto& h = hooks();
    doc_command& c = cmd();
    if (c.feedback > 0 && h.line && h.cursor) {
        int len = text_length();
        int at = c.feedback_at < len ? c.feedback_at : len;
        int n = c.feedback < len - at ? c.feedback : len - at;
        std::memmove(h.line + at, h.line + at + n, static_cast<size_t>(len - at - n + 1));
        *h.cursor = at;
        h.redisplay(at);
    }
    c.feedback = 0;
}

void set_active(bool on) {
    hooks().command_active(on);
}

void clear_marks() {
    if (cmd().marks > 0) hooks().clear_scrap_marks();
    cmd().marks = 0;
}

void end_command() {
    remove_feedback();
    clear_marks();
    clear_doc_status();
    cmd() = doc_command{};
    set_active(false);
}

// A number typed into the list: taken and shown, or refused without a sign.
void take_number_key(uint16_t key, bool show) {
    doc_command& c = cmd();
    if (!number_list_add(c.list, static_cast<char>(key))) return;
    c.number = number_list_first(c.list);
    if (show) echo(static_cast<char>(key));
}

// Backspace while numbers are typed: the list loses its last character and the field its
// echo of it (the key edits as usual). Without an echo to take back (a field too full to
// show one) the key is taken here, so that no character of the text goes.
doc_key_result backspace() {
    doc_command& c = cmd();
    if (c.list.length == 0) {
        end_command();
        return doc_key_result::done;
    }
    number_list_backspace(c.list);
    c.number = number_list_first(c.list);
    if (c.feedback == 0) return doc_key_result::done;
    --c.feedback;
    return doc_key_result::handle_normally;
}

// Ends the command and hands F6 to the form editor with the request for apply_document.
doc_key_result request(uint16_t& key, bool save, int number) {
    doc_request& r = document_store().request;
    r.waiting = true;
    r.save = save;
    r.list = cmd().list;
    r.number = number;
    end_command();
    key = key_f6;
    return doc_key_result::hand_back;
}

// Shift-F6 and Enter: the scrap chosen in the scrap list (none on Esc) goes in at the cursor.
void insert_from_list() {
    end_command();
    char path[path_buffer_size];
    int n = doc_file_path(doc_kind::scraps, path) ? view_documents(path, true) : 0;
    if (n > 0) insert_scrap(n);
}

// A scrap mark at the cursor: its index kept, the mark shown.
void set_mark() {
    doc_command& c = cmd();
    if (c.marks > 1) return;
    c.mark_at[c.marks] = hooks().cursor ? *hooks().cursor : -1;
    hooks().set_scrap_mark(c.marks);
    ++c.marks;
}

// The marking states, entered after Alt-F6 or Shift-F6 F6: the feedback has no place in
// the text whose piece is marked.
void start_marking(bool first_mark) {
    remove_feedback();
    cmd().state = 5;
    if (first_mark) set_mark();
}

// Enter with both marks set: the text from the smaller to the larger mark, both included,
// saved as scrap `number` once the command has ended (its status gives way to the message).
void save_marked(int number) {
    const doc_command& c = cmd();
    std::string text;
    if (hooks().line && c.marks == 2) {
        const int len = text_length();
        const int from = std::max(0, std::min(c.mark_at[0], c.mark_at[1]));
        const int to = std::min(len - 1, std::max(c.mark_at[0], c.mark_at[1]));
        if (from <= to) text.assign(hooks().line + from, static_cast<size_t>(to - from + 1));
    }
    end_command();
    save_scrap(text.c_str(), number);
}

doc_key_result idle(uint16_t key) {
    doc_command& c = cmd();
    char path[path_buffer_size];
    switch (key) {
    case key_f6:
        if (doc_file_path(doc_kind::documents, path)) show_doc_status(doc_kind::documents, path);
        c.state = 1;
        echo(feedback_mark);
        break;
    case key_shift_f6:
        if (doc_file_path(doc_kind::scraps, path)) show_doc_status(doc_kind::scraps, path);
        c.scrap = true;
        c.state = 1;
        echo(feedback_mark);
        break;
    case key_alt_f6:
        c.scrap = true;
        start_marking(true);
        if (doc_file_path(doc_kind::scraps, path)) show_doc_status(doc_kind::scraps, path);
        break;
    default: return doc_key_result::handle_normally;
    }
    set_active(true);
    return doc_key_result::done;
}

doc_key_result typed(uint16_t& key) {
    doc_command& c = cmd();
    switch (c.state) {
    case 1:
        if (key == key_f6) {
            c.state = 2;
            c.save = true;
            echo(feedback_mark);
        } else if (digit(key)) {
            c.state = 3;
            take_number_key(key, true);
        } else if (key == key_enter) {
            if (!c.scrap) return request(key, false, 0);
            insert_from_list();
        } else {
            end_command();
        }
        return doc_key_result::done;
    case 2:
        if (key == key_f6) {
            if (!c.scrap) return request(key, true, -1);
            start_marking(false);
        } else if (movement_key(key) && c.scrap) {
            start_marking(false);
            return doc_key_result::handle_normally;
        } else if (key == key_enter) {
            if (!c.scrap) return request(key, true, c.list.length ? c.number : -1);
            end_command(); // no marks: nothing to save
        } else if (digit(key)) {
            take_number_key(key, true);
        } else if (key == key_backspace) {
            return backspace();
        } else {
            end_command();
        }
        return doc_key_result::done;
    case 3:
        if (digit(key) || key == ',') {
            take_number_key(key, true);
        } else if (key == key_enter) {
            if (!c.scrap) return request(key, false, c.number);
            int n = c.number;
            end_command();
            if (n > 0) insert_scrap(n);
        } else if (key == key_backspace) {
            return backspace();
        } else {
            end_command();
        }
        return doc_key_result::done;
    case 5:
        if (movement_key(key)) return doc_key_result::handle_normally;
        if (key == key_alt_f6) {
            set_mark();
            if (c.marks == 2) c.state = 6;
            return doc_key_result::done;
        }
        end_command();
        return doc_key_result::handle_normally;
    case 6:
        if (digit(key)) {
            take_number_key(key, false);
            return doc_key_result::done;
        }
        if (key == key_enter) {
            save_marked(c.list.length ? c.number : -1);
            return doc_key_result::done;
        }
        end_command();
        return key == key_alt_f6 ? doc_key_result::done : doc_key_result::handle_normally;
    default: end_command(); return doc_key_result::handle_normally;
    }
}

} // namespace

doc_key_result document_key(uint16_t& key) {
    if (cmd().state == 0) return idle(key);
    return typed(key);
}

bool doc_command_active() {
    return cmd().state != 0;
}

void abandon_doc_command() {
    if (cmd().state == 0) return;
    cmd().feedback = 0; // the feedback went when the marking began
    end_command();
}

void insert_scrap(int n) {
    auto& h = hooks();
    char path[path_buffer_size];
    if (!h.line || !h.cursor || !doc_file_path(doc_kind::scraps, path)) return;
    char** doc = read_doc(path, n);
    if (doc && doc[0] && doc[0][0]) {
        int len = text_length();
        int add = static_cast<int>(std::strlen(doc[0]));
        int at = *h.cursor;
        if (at >= 0 && at <= len && len + add <= line_limit) {
            std::memmove(h.line + at + add, h.line + at, static_cast<size_t>(len - at + 1));
            std::memcpy(h.line + at, doc[0], static_cast<size_t>(add));
            h.redisplay(at);
        }
    }
    free_doc(doc);
}
