// The custom page's definition loader: picks "KVT.FRM" or "CUSTOM.FRM", reads it through the
// DOS streams and turns each line into the label, width, kind and decimals of one H-1 field.
#include "form/custom_form.h"

#include "common/numbers.h"
#include "form/form_tables.h"
#include "platform/dos_files.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int custom_screen = screen_count - 1;
constexpr int line_max = 78; // characters read per line

bool exists(const char* name) {
    uint8_t attr = 0;
    return plat::dos_get_attr(name, attr) == 0;
}

// Compares without regard to case (ASCII letters only, as the C library of the programs).
bool same_word(const char* a, size_t n, const char* word) {
    if (std::strlen(word) != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = word[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (x != y) return false;
    }
    return true;
}

// The numeric item of `n` characters at `p`, read by the form's number parser.
double item_number(const char* p, size_t n) {
    char item[line_max + 1];
    if (n > line_max) n = line_max;
    std::memcpy(item, p, n);
    item[n] = 0;
    return parse_number(item, static_cast<int>(n));
}

// End of the item that starts at `p`: the next comma or the end of the text.
const char* item_end(const char* p) {
    const char* comma = std::strchr(p, ',');
    return comma ? comma : p + std::strlen(p);
}

} // namespace

void apply_custom_line(int number, const char* line) {
    if (number < 1 || number > custom_field_count) return;
    char text[line_max + 1];
    size_t len = std::strlen(line);
    if (len > line_max) len = line_max;
    std::memcpy(text, line, len);
    while (len > 0 && std::strchr("\t\n\r ", text[len - 1])) --len;
    text[len] = 0;
    if (text[0] != '"') return;

    form_state& f = form();
    field_def& fd = f.screens[custom_screen].fields[number - 1];
    char* label = f.custom_labels[number - 1];

    const char* p = text + 1;
    const char* close = std::strchr(p, '"');
    size_t label_len = close ? static_cast<size_t>(close - p) : std::strlen(p);
    if (label_len > custom_label_size - 1) label_len = custom_label_size - 1;
    std::memcpy(label, p, label_len);
    label[label_len] = 0;
    fd.label = label;
    fd.ftype = TEXT;

    if (!close || close[1] != ',') return;
    p = close + 2;
    const char* end = item_end(p);
    double w = item_number(p, static_cast<size_t>(end - p));
    if (w < fd.width) {
        // Fraction dropped; a negative or unreadable width stores nothing rather than
        // letting a value outgrow its buffer.
        fd.width = w > 0 ? static_cast<int16_t>(std::trunc(w)) : 0;
        if (fd.value) fd.value[fd.width] = 0;
    }

    if (*end != ',') return;
    p = end + 1;
    end = item_end(p);
    size_t n = static_cast<size_t>(end - p);
    if (same_word(p, n, "HOT_BOX"))
        fd.ftype = HOT_BOX;
    else if (same_word(p, n, "NUMBER"))
        fd.ftype = NUMBER;
    else if (same_word(p, n, "RIGHTTEXT"))
        fd.ftype = RTEXT;

    if (*end != ',') return;
    p = end + 1;
    end = item_end(p);
    double d = item_number(p, static_cast<size_t>(end - p));
    for (int decimals = 1; decimals <= 3; ++decimals)
        if (d == decimals) fd.attr = static_cast<uint8_t>(fd.attr | decimals << 4);
}

void load_custom_form() {
    const char* name = exists("KVT.FRM")      ? "KVT.FRM"
                       : exists("CUSTOM.FRM") ? "CUSTOM.FRM"
                                              : nullptr;
    if (!name) return;
    plat::dos_stream* s = plat::dos_fopen(name, "rb");
    if (!s) return;
    char line[line_max + 1];
    for (int n = 1; n <= custom_field_count && plat::dos_fgets(line, sizeof line, s); ++n)
        apply_custom_line(n, line);
    plat::dos_fclose(s);
    clear_entry_flags(); // the widths read leave nothing behind for the next format
}
