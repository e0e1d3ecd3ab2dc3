// Fuzz target: any bytes as a key script; a script that parses is compiled into the file the
// programs read, which must read back the same keys and snapshots.
#include "platform/key_script.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Holds the path of the one temporary file that every input reuses; it stays empty until the first
// input has created the file, which is how the set-up knows to run once.
std::string& compiled() {
    static std::string p;
    return p;
}

// Runs at exit. The path's static is built before this is registered, so it is destroyed only
// after this has used it.
void remove_compiled() {
    std::remove(compiled().c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (compiled().empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvt_fuzz_keys_XXXXXX";
        // mkstemp fills in the X's in place and creates the file; only the name is kept, so the
        // descriptor is closed.
        int fd = mkstemp(tmpl.data());
        if (fd < 0) std::abort();
        close(fd);
        compiled() = tmpl;
        std::atexit(remove_compiled);
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<plat::script_entry> entries, back;
    std::string error;
    // A script that does not parse is an ordinary outcome, not a finding.
    if (!plat::parse_key_script(text, entries, error)) return 0;
    if (!plat::write_compiled_script(compiled(), entries)) std::abort();
    if (!plat::read_compiled_script(compiled(), back, error)) {
        std::fprintf(stderr, "property broken: a compiled script reads back (%s)\n", error.c_str());
        std::abort();
    }
    // Equal sizes are required first, so indexing entries by back's positions stays in range.
    bool same = back.size() == entries.size();
    for (size_t i = 0; same && i < back.size(); ++i)
        same = back[i].is_snap == entries[i].is_snap && back[i].key == entries[i].key &&
               back[i].snap == entries[i].snap;
    if (!same) {
        std::fprintf(stderr, "property broken: a compiled script reads back the same\n");
        std::abort();
    }
    return 0;
}
