// The text field editor's seams: the keys whose work lies in modules above it or beside it (the
// document and scrap commands, a field's addendum section). The program fills them at
// start-up; until then each has a safe default that sounds the bell. Alt-H goes to the common
// layer's help seam.
#pragma once
#include <cstdint>

// What the text editor does with a key after the document commands have seen it.
enum class document_result {
    done,            // the command took the key; read the next one
    handle_normally, // edit with the key as usual
    hand_back,       // hand the key (possibly changed) back to the caller
};

struct text_hooks_state {
    // F6, Shift-F6 and Alt-F6 in a TEXT field, and every key while a document or scrap
    // command is being typed (text_editor().doc_command nonzero). May change the key.
    // Default: the three command keys beep and are done, every other key is handled as usual.
    document_result (*document_key)(uint16_t& key);
    // Alt-A in a TEXT field, and typing past the end of a full one with the automatic
    // overflow on: edits the field's addendum section, then sets the field up again.
    // Default: beep.
    void (*open_addendum)();
};

text_hooks_state& text_hooks();
// Tests: every seam back to its default.
void reset_text_hooks();
