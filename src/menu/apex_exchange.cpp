// The APEX II exchange file, written from the values of the subject screen.
#include "menu/apex_exchange.h"

#include "common/replacing_file.h"
#include "form/lookups.h"

#include <cstring>

namespace {

const char* field_value(const char* id) {
    field_def* f = find_field(id);
    return f && f->value ? f->value : "";
}

} // namespace

bool write_exchange_file(const char* path) {
    static const char* const lines[] = {"A-1-1", "A-1-2", "A-1-4", "A-1-5", nullptr,
                                        "A-1-6", nullptr, "A-1-3", nullptr};
    // Written whole beside an earlier one, which it replaces only when complete: APEX II never
    // finds half a file, and a write that fails takes nothing away.
    replacing_file out;
    if (!out.open(path)) return false;
    for (const char* id : lines) {
        const char* v = id ? field_value(id) : "";
        out.put(v, std::strlen(v));
        out.put("\r\n", 2);
    }
    return out.finish() == 0;
}
