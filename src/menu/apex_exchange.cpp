// The APEX II exchange file, written from the values of the subject screen.
#include "menu/apex_exchange.h"

#include "form/lookups.h"
#include "platform/dos_files.h"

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
    int h = -1;
    if (plat::dos_create(path, 0, h) != plat::dos_ok) return false;
    bool ok = true;
    // Fewer bytes than asked is how a full disk shows.
    auto write = [&](const char* text, size_t n) {
        size_t put = 0;
        ok = ok && plat::dos_write(h, text, n, put) == plat::dos_ok && put == n;
    };
    for (const char* id : lines) {
        const char* v = id ? field_value(id) : "";
        write(v, std::strlen(v));
        write("\r\n", 2);
    }
    ok = plat::dos_close(h) == plat::dos_ok && ok;
    if (!ok) plat::dos_delete(path); // no half a file for APEX II to read
    return ok;
}
