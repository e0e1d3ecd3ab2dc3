// The text editor's editing state: the one instance, its reset, and the insert mode kept in
// the launcher settings.
#include "text/text_state.h"

#include "common/shell_interface.h"

text_editor_state& text_editor() {
    static text_editor_state s;
    return s;
}

void reset_text_editor() {
    text_editor() = text_editor_state{};
}

bool insert_mode() {
    if (const uint8_t* s = launcher_settings()) return s[ls::insert_mode] != 0;
    return text_editor().insert_fallback != 0;
}

void set_insert_mode(bool on) {
    if (uint8_t* s = launcher_settings()) s[ls::insert_mode] = on ? 1 : 0;
    text_editor().insert_fallback = on ? 1 : 0;
}
