// Fuzz target: any bytes as a command text through both passes of token replacement, with
// the first bytes choosing the report name and filling the photo page fields.
#include "fuzz_support.h"

#include "form/lookups.h"
#include "print/token_replace.h"

#include <string>

namespace {

// Fills marks and captions of the photo pages from the input's first byte.
void photo_fields(uint8_t pattern) {
    for (int page = 1; page <= 3; ++page) {
        for (int k = 1; k <= 43; ++k) {
            char id[12];
            std::snprintf(id, sizeof id, "G-%d-%d", page, k);
            field_def* f = find_field(id);
            if (f && f->value) f->value[0] = (pattern >> ((k + page) % 8)) & 1 ? 'X' : '\0';
            if (f && f->value) f->value[f->value[0] ? 1 : 0] = '\0';
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::set_up();
    if (size > 0) {
        photo_fields(data[0]);
        std::snprintf(print_session().report_name, session_name_size, "%s",
                      data[0] & 1 ? "DEFAULTS.KVT" : "SMITH.KVT");
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* src = text.c_str();
    fuzz::guarded([src] {
        char out[replace_buffer_size];
        replace(src, out, replace_buffer_size);
        char second[replace_buffer_size];
        hard_replace(src, second, replace_buffer_size);
    });
    fuzz::tidy_up();
    return 0;
}
