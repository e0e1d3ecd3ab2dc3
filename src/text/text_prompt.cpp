// The text field editor lent to other windows (see text_prompt.h).
#include "text/text_prompt.h"

#include "common/keys.h"
#include "form/form_tables.h"
#include "text/edit_text.h"
#include "text/text_flow.h"
#include "text/text_state.h"

#include <algorithm>
#include <cstdio>

// Borrows the one shared editor state: the prompt copies it whole, edits through it and copies it
// back, and the field is redrawn by a separate call.
void text_window_prompt(int row, int col, int width, char* text, size_t cap) {
    const text_editor_state kept = text_editor();
    const uint16_t w = static_cast<uint16_t>(width);
    const layout_def area{w,
                          static_cast<uint8_t>(row),
                          static_cast<uint8_t>(col),
                          w,
                          w,
                          0,
                          static_cast<uint8_t>(col),
                          w,
                          w};
    text_field_show(area, text);
    uint16_t key = 0;
    do {
        EDIT_TEXT(text_editor().cursor, 1);
        key = get_key();
    } while (key != key_enter && key != key_esc);
    // Taken before the state is restored, because line then holds the field's text again.
    std::snprintf(text, cap, "%.*s", key == key_esc ? 0 : width, text_editor().line);
    text_editor() = kept;
}

void redisplay_field_text(int from) {
    // Finished first, since an interrupted display may have placed fewer characters than the start
    // index asks for.
    complete_display();
    redisplay_from(std::min(from, text_editor().placed), redisplay_kind::complete);
}
