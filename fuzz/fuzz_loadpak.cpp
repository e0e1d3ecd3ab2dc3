// Fuzz target: any bytes as a PAK file through the shared line reader into the block table,
// in each page order, and through the head read of the menu.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::set_up();
    static bool configured = fuzz::guarded([] { p_init_pcd(); });
    if (!configured) std::abort();
    fuzz::write_file("PAK/F.PAK", data, size);
    const char order = "NAIX"[size % 4];
    fuzz::guarded([order] {
        st.order_f = order;
        loadpak("C:\\PAK\\F.PAK");
    });
    fuzz::guarded([] {
        int16_t printer = 0;
        heap_release(read_pak_title("C:\\PAK\\F.PAK", printer));
    });
    fuzz::tidy_up();
    return 0;
}
