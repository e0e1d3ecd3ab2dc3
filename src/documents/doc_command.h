// The command language typed in a TEXT field: F6 (documents), Shift-F6 (scraps) and Alt-F6
// (marking a scrap), the numbers after them, and Enter. While a command is typed, F6,
// Shift-F6 and the digits show in the field's text as feedback, which goes again when the
// command ends. An insert or a save of documents ends by handing F6 to the form editor,
// which then calls apply_document; scraps are inserted here, at the cursor.
#pragma once
#include <cstdint>

// What the text field editor does with a key after the command has seen it.
enum class doc_key_result {
    done,            // the command took the key
    handle_normally, // the key edits as usual
    hand_back,       // the key (now F6) goes back to the caller
};

// F6, Shift-F6 or Alt-F6 in a TEXT field, and every key while a command is typed.
doc_key_result document_key(uint16_t& key);
// Whether a command is being typed.
bool doc_command_active();
// Ends a command left behind when the cursor moved out of its field while a scrap was
// being marked: the marks and the status go, nothing is saved.
void abandon_doc_command();

// Scrap n's first string inserted at the cursor of the field being edited, when the text
// stays within the line buffer's limit; the cursor stays in front of it.
void insert_scrap(int n);
