// Fuzz target: any bytes as a stateline, checked, read into the state, replayed as keys, and
// built again from whatever state it gave.
#include "fuzz_support.h"

#include "print/stateline.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::set_up();
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* line = text.c_str(); // a NUL in the input ends the stateline there
    fuzz::guarded([line] {
        set_stateline(line);
        ck_stateline();
    });
    fuzz::guarded([line] {
        set_stateline(line);
        replay_keys();
    });
    reset_pushback();
    fuzz::guarded([line] {
        set_stateline(line);
        get_stateline_data();
        st.menu = 1;
        build_stateline('J');
    });
    fuzz::tidy_up();
    return 0;
}
