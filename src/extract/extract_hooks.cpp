// The extraction's seams and their defaults.
#include "extract/extract_hooks.h"

#include "form/form_tables.h"

#include <cstdio>

namespace {

// The empty text makes ask_report_name answer false, so while this default is in place an
// extraction ends before anything is changed.
void no_answer(int, int, int, char* text, size_t cap) {
    if (cap > 0) text[0] = 0;
}

void store_only(int screen, int field, const char* value, bool) {
    if (screen < 0 || screen >= screen_count) return;
    field_def* fields = screen_table()[screen].fields;
    // Walking up to the end mark instead of indexing directly means a field number outside the
    // table finds nothing and stores nothing.
    for (int k = 0; fields[k].ftype != ftype_end; ++k) {
        if (k != field) continue;
        field_def& f = fields[k];
        if (f.value && f.width > 0)
            std::snprintf(f.value, static_cast<size_t>(f.width) + 1, "%s", value);
        return;
    }
}

extract_hooks_state defaults() {
    return extract_hooks_state{no_answer, store_only};
}

} // namespace

extract_hooks_state& extract_hooks() {
    static extract_hooks_state s = defaults();
    return s;
}

void reset_extract_hooks() {
    extract_hooks() = defaults();
}
