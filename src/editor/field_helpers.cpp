// Field helpers of the actions: numbers read from and written into value buffers, a field's
// value drawn again in place, and fields found by screen and index.
#include "editor/field_helpers.h"

#include "common/numbers.h"
#include "common/screen.h"
#include "editor/editor_state.h"
#include "form/lookups.h"

#include <cstring>

namespace {

constexpr int number_text_max = 80;

} // namespace

field_def* screen_field(char letter, int number, int index) {
    screen_def* s = screen_entry(letter, number + 1);
    if (!s || index < 0) return nullptr;
    for (int i = 0; i <= index; ++i)
        if (s->fields[i].ftype == ftype_end) return nullptr;
    return &s->fields[index];
}

bool field_empty(const field_def& f) {
    return !f.value || !f.value[0];
}

double field_number(const field_def& f) {
    return f.value ? parse_number(f.value, f.width) : 0;
}

void set_field_number(field_def& f, double v) {
    if (!f.value || f.width <= 0) return;
    char text[number_text_max + 1];
    int w = f.width < number_text_max ? f.width : number_text_max;
    clear_entry_flags();
    format_number(v, text, w, f.attr, f.ftype);
    size_t n = strnlen(text, static_cast<size_t>(f.width));
    std::memcpy(f.value, text, n);
    f.value[n] = 0;
}

void redraw_field(const field_def& f) {
    if (!editor().screen_output) return;
    int colour = colour_of(f) == 6 ? 7 : colour_of(f);
    set_write_position(f.vrow, f.vcol);
    if (f.width > 0) repeat_char(f.width, '_', colour);
    if (f.value) put_text(f.vrow, f.vcol, f.value, colour);
}
