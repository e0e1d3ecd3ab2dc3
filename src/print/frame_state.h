// State of the print program's frame services: the shared message text of the boxes, whether
// the critical-error screen is installed, and the ledger of tracked near-heap blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int message_max = 300;        // longest composed box text
inline constexpr int message_format_max = 200; // characters of the caller's format kept

// One tracked near-heap block: where it is, how big, and whether it is still in use.
struct heap_entry {
    uintptr_t block = 0;
    size_t size = 0;
    bool used = false;
};

struct print_frame_state {
    // The text of the current box; one byte beyond the limit shows an overflow.
    char message_text[message_max + 2] = {};
    bool critical_installed = false;
    // Blocks handed out by heap_allocate, in the order of their entries; a released block's
    // entry stays as a free entry and is taken again by the next allocation.
    std::vector<heap_entry> heap;
    // An address near the bottom of the stack, taken when the state is made.
    uintptr_t stack_base = 0;
    // Tests and the fuzz harness: when set, the error box calls it with the message composed
    // instead of showing the box and ending the program. It must not return (it jumps back
    // to the harness); if it does, the box is shown and the program ends as usual.
    void (*fatal_escape)() = nullptr;

    print_frame_state() = default;
    print_frame_state(const print_frame_state&) = delete;
    print_frame_state& operator=(const print_frame_state&) = delete;
    // Blocks still tracked at the end of the process are released.
    ~print_frame_state();
};

print_frame_state& print_frame();
// Tests: fresh state (tracked blocks still in use are freed).
void reset_print_frame();
