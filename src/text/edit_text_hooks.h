// The text editor's dispatch point for the keys whose work lies elsewhere: the document and
// scrap commands, opening a field's addendum section, and the help viewer. The modules that
// do that work register their handlers here; a key without a handler sounds the bell.
#pragma once
#include <cstdint>

// What the text editor does with a key after the document commands have seen it.
enum class document_result {
    done,            // the command took the key; read the next one
    handle_normally, // edit with the key as usual
    hand_back,       // hand the key (possibly changed) back to the caller
};

struct edit_text_hooks {
    // F6, Shift-F6 and Alt-F6 in a TEXT field, and every key while a document or scrap
    // command is being typed (text_editor().doc_command nonzero). May change the key.
    document_result (*document_key)(uint16_t& key) = nullptr;
    // Alt-A in a TEXT field, and typing past the end of a full one with the automatic
    // overflow on: edits the field's addendum section, then sets the field up again.
    void (*open_addendum)() = nullptr;
    // Alt-H: shows help screen `screen` of the form's help file.
    void (*show_help)(int screen) = nullptr;
};

void set_document_key_handler(document_result (*fn)(uint16_t& key));
void set_open_addendum_handler(void (*fn)());
void set_show_help_handler(void (*fn)(int screen));

// The calls the text editor makes; each beeps when no handler is registered. The document
// call answers handle_normally for keys that only pass through it (none registered).
document_result dispatch_document_key(uint16_t& key, bool command_key);
void dispatch_open_addendum();
void dispatch_show_help(int screen);
