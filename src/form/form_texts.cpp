// Puts the data-entry program's labels and static texts into the form's tables, and names
// the field kinds for its status line; the print program uses neither and so carries the
// fields without them.
#include "form/definition.h"

namespace {
void attach(screen_def& screen, const screen_texts& t) {
    screen.texts = t.texts;
    for (int i = 0; i < t.label_count && screen.fields[i].ftype != ftype_end; ++i)
        screen.fields[i].label = t.labels[i];
}
} // namespace

void attach_form_texts() {
    screen_def* screens = screen_table();
    for (int s = 0; s < 6; ++s) attach(screens[s], form_page_texts[s]);
    for (int s = 0; s < 6; ++s) attach(screens[6 + s], extra_page_texts[s]);
}

const char* status_word(uint8_t kind) {
    switch (kind) {
    case TEXT: return " TEXT ";
    case HOT_BOX:
    case CHOICE:
    case CHOICE_TEXT:
    case MENU: return "CHECK ";
    case NUMBER: return "NUMBER";
    case ADJUST: return "ADJUST";
    case CODE: return " CODE ";
    case RTEXT: return " RTEXT";
    default: return nullptr;
    }
}
