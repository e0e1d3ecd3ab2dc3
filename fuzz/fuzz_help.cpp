// Fuzz target: any bytes as the help file "FORM.HLP", shown from a screen number and paged
// with the keys that the input's first bytes choose (PgDn, PgUp, Down, Up), then closed.
#include "entry_support.h"

#include "common/help_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::set_up();
    int screen = size > 0 ? data[0] % 8 : 0;
    static const uint16_t paging[] = {key_pgdn, key_pgup, key_down, key_up};
    for (size_t i = 1; i < size && i < 12; ++i)
        entry::the_world().keys.keys.push_back(paging[data[i] % 4]);
    entry::write_file("FORM.HLP", data, size);
    show_help("C:\\FORM.HLP", screen);
    entry::tidy_up();
    return 0;
}
