// What a process of the personality can learn of its own memory: the host's nearest
// equivalents of the DOS program's heap, stack and memory figures, for diagnostic screens.
#pragma once
#include <cstdint>

namespace plat {

struct memory_figures {
    uint64_t heap_free = 0;    // what the allocator can still hand out (the near heap's
                               // _memavl): its free bytes and the room the system leaves it
    uint64_t stack_free = 0;   // bytes left between the caller's frame and the stack's limit
    uint64_t heap_top = 0;     // the program break (sbrk(0))
    long system_free = 0;      // memory the system could still hand out, in bytes
    uint64_t data_address = 0; // where the program's data lies (the data segment)
    uint64_t code_address = 0; // where the program's code lies (the code segment)
};

memory_figures memory_info();

} // namespace plat
