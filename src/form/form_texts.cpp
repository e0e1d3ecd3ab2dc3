// Puts the data-entry program's labels and static texts into the form's tables; the print
// program never calls it and so carries the fields without them.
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
