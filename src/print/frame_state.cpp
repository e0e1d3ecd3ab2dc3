// The one instance of the print program's frame state.
#include "print/frame_state.h"

#include "print/heapdump.h"

print_frame_state& print_frame() {
    static print_frame_state s = [] {
        print_frame_state f;
        volatile char here = 0;
        f.stack_base = reinterpret_cast<uintptr_t>(&here);
        return f;
    }();
    return s;
}

void reset_print_frame() {
    auto& s = print_frame();
    release_all_heap_blocks();
    s.message_text[0] = 0;
    s.critical_installed = false;
}
