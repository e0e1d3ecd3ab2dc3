// Fuzz target: any bytes as the custom page's definition file "KVT.FRM"; every field of the
// custom page must then hold a value as wide as its width says, inside its buffer.
#include "entry_support.h"

#include "form/custom_form.h"
#include "form/lookups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::set_up();
    entry::write_file("KVT.FRM", data, size);
    load_custom_form();
    for (int n = 1; n <= 20; ++n) {
        char id[8];
        std::snprintf(id, sizeof id, "H-1-%d", n);
        field_def* f = find_field(id);
        entry::require(f && f->width >= 0, "a custom field keeps a width");
        std::memset(f->value, 'w', static_cast<size_t>(f->width));
        f->value[f->width] = 0;
    }
    // The next input starts from the built-in page.
    free_values();
    reset_form();
    alloc_values();
    entry::tidy_up();
    return 0;
}
