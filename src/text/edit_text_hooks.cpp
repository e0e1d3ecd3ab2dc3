// The text editor's dispatch point: registration of the handlers that later modules fill
// in, and the calls that reach them (the bell while a handler is missing).
#include "text/edit_text_hooks.h"

#include "common/keys.h"
#include "text/text_state.h"

void set_document_key_handler(document_result (*fn)(uint16_t& key)) {
    text_editor().hooks.document_key = fn;
}

void set_open_addendum_handler(void (*fn)()) {
    text_editor().hooks.open_addendum = fn;
}

void set_show_help_handler(void (*fn)(int screen)) {
    text_editor().hooks.show_help = fn;
}

document_result dispatch_document_key(uint16_t& key, bool command_key) {
    if (auto fn = text_editor().hooks.document_key) return fn(key);
    if (!command_key) return document_result::handle_normally;
    beep();
    return document_result::done;
}

void dispatch_open_addendum() {
    if (auto fn = text_editor().hooks.open_addendum) {
        fn();
        return;
    }
    beep();
}

void dispatch_show_help(int screen) {
    if (auto fn = text_editor().hooks.show_help) {
        fn(screen);
        return;
    }
    beep();
}
