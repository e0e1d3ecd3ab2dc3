// Fuzz target: any bytes as the printer-code file, read into the configuration and then
// each printer table it may describe.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::set_up();
    fuzz::write_file("PAK/qorv.pcd", data, size);
    if (fuzz::guarded([] { p_init_pcd(); }))
        for (int n = 1; n <= 3; ++n) fuzz::guarded([n] { loadpt(n); });
    reset_printer_config();
    fuzz::tidy_up();
    return 0;
}
