// The one instance of the print program's frame state.
#include "print/frame_state.h"

#include "print/heapdump.h"

// Builds the process-wide state on first use and records a local's address as the stack base. A
// reset frees the tracked blocks but keeps that base.
print_frame_state& print_frame() {
    static print_frame_state s;
    static const bool based = [] {
        volatile char here = 0;
        s.stack_base = reinterpret_cast<uintptr_t>(&here);
        return true;
    }();
    (void)based;
    return s;
}

void reset_print_frame() {
    auto& s = print_frame();
    release_all_heap_blocks();
    s.message_text[0] = 0;
    s.critical_installed = false;
    s.fatal_escape = nullptr;
}

print_frame_state::~print_frame_state() {
    // Passes its own member, because print_frame() must not be used while this object is being
    // destroyed.
    free_tracked_blocks(heap);
}
