// The value buffers of the form's fields: allocation at start-up, release at the end, and
// the clearing of one screen's values (a new report clears all twelve).
#include "form/values.h"

#include "common/numbers.h"
#include "common/shell_interface.h"
#include "form/form_tables.h"

#include <cstdio>
#include <cstdlib>

void alloc_values() {
    for (field_def& f : form().fields) {
        if (f.ftype == ftype_end || f.value) continue;
        // A width below 0 never comes from the tables; it would still get a buffer for
        // the empty text.
        int size = (f.width > 0 ? f.width : 0) + 1;
        f.value = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
        if (!f.value) {
            char text[96];
            std::snprintf(text, sizeof text,
                          "\a\r\nMemory allocation error.\r\nmalloc()=%u, size=%d\n", 0u, size);
            exit_with_message(exit_memory, text);
        }
        f.value[0] = 0;
    }
}

void free_values() {
    for (field_def& f : form().fields) {
        std::free(f.value);
        f.value = nullptr;
    }
}

void clear_values(int screen) {
    if (screen < 0 || screen >= screen_count) return;
    for (field_def* f = screen_table()[screen].fields; f->ftype != ftype_end; ++f) {
        if (!f->value) continue;
        if (kind_of(*f) == CALC && f->width > 0) {
            clear_entry_flags(); // the zero is formatted as it is, not as the last entry
            format_number(0.0, f->value, f->width, f->attr, f->ftype);
        } else {
            f->value[0] = 0;
        }
    }
}
