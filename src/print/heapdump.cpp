// The near-heap ledger: tracked allocation with a guard before every block, release into
// free entries, and the listing of the ledger with its outcome and totals.
#include "print/heapdump.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "print/formatted_output.h"
#include "print/frame_state.h"

#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The guard keeps the block at the allocator's 16-byte alignment.
constexpr size_t guard_size = 16;
// Exactly 16 characters before the terminator. Only those 16 are copied and compared.
constexpr char guard_text[guard_size + 1] = "near heap node  ";
// The host's usual main-thread stack, against which the free stack is reckoned.
constexpr uintptr_t stack_size = 8u << 20;

// The ledger holds the address given to the caller. The address malloc returned, which free needs,
// lies 16 bytes lower.
char* base_of(const heap_entry& e) {
    return reinterpret_cast<char*>(e.block) - guard_size;
}

bool guard_intact(const heap_entry& e) {
    return std::memcmp(base_of(e), guard_text, guard_size) == 0;
}

// Walks the entries, calling `each` for every sound one, up to the first broken guard.
template <typename Each> heap_outcome walk(Each each) {
    const auto& heap = print_frame().heap;
    // Empty means no entries at all; a ledger whose blocks have all been released still ends as
    // end.
    if (heap.empty()) return heap_outcome::empty;
    for (size_t i = 0; i < heap.size(); ++i) {
        const heap_entry& e = heap[i];
        // The used test has to come first: a free entry's memory has gone back to the allocator
        // and its guard may not be read.
        if (e.used && !guard_intact(e))
            return i == 0 ? heap_outcome::bad_start : heap_outcome::bad_node;
        each(i, e);
    }
    return heap_outcome::end;
}

// Larger values are shown as UINT_MAX instead of wrapping to a small, misleading number.
unsigned clamp_unsigned(uintptr_t v) {
    return v > UINT_MAX ? UINT_MAX : static_cast<unsigned>(v);
}

uintptr_t stack_available() {
    volatile char here = 0;
    uintptr_t now = reinterpret_cast<uintptr_t>(&here);
    uintptr_t base = print_frame().stack_base;
    // The distance is taken in whichever direction is positive, so the direction of stack growth
    // does not matter. A depth of 8192 bytes leaves 8380416; a depth of the full stack size or
    // more gives 0.
    uintptr_t depth = base > now ? base - now : now - base;
    return depth < stack_size ? stack_size - depth : 0;
}

} // namespace

void* heap_allocate(size_t size) {
    // Keeps the sum from wrapping: a size close to SIZE_MAX would otherwise request only a few
    // bytes. Such a size is handled like a failed malloc.
    char* base = size <= SIZE_MAX - guard_size ? static_cast<char*>(std::malloc(size + guard_size))
                                               : nullptr;
    if (!base) {
        char text[96];
        std::snprintf(text, sizeof text, "\a\r\nMemory allocation error.\r\nmalloc()=%u, size=%d\n",
                      0u, static_cast<int>(size));
        exit_with_message(exit_memory, text);
    }
    std::memcpy(base, guard_text, guard_size);
    heap_entry e{reinterpret_cast<uintptr_t>(base + guard_size), size, true};
    auto& heap = print_frame().heap;
    // The first free entry is reused, so the ledger grows only when all entries are in use, and
    // its order need not be the order of allocation.
    for (auto& slot : heap) {
        if (!slot.used) {
            slot = e;
            return base + guard_size;
        }
    }
    heap.push_back(e);
    return base + guard_size;
}

void heap_release(void* block) {
    if (!block) return;
    for (auto& e : print_frame().heap) {
        // The address alone is not enough: a free entry keeps its old address, and malloc may
        // since have returned the same one for another entry. Testing used finds the live entry
        // and avoids freeing a block twice.
        if (e.used && e.block == reinterpret_cast<uintptr_t>(block)) {
            std::free(base_of(e));
            e.used = false;
            return;
        }
    }
}

void free_tracked_blocks(std::vector<heap_entry>& heap) {
    // Blocks of free entries were already given back by heap_release, so only used ones are freed.
    for (auto& e : heap)
        if (e.used) std::free(base_of(e));
    heap.clear();
}

void release_all_heap_blocks() {
    free_tracked_blocks(print_frame().heap);
}

heap_outcome check_heap() {
    // The visitor does nothing; only the guard checks inside walk matter here.
    return walk([](size_t, const heap_entry&) {});
}

int heapdump() {
    clear_screen(colour_background);
    put_stdout("heapdump() Hit a key to start.\n\n");
    get_key();
    set_cursor(24, 0);

    long total = 0;
    int used = 0, entries = 0;
    uintptr_t free_bytes = 0;
    heap_outcome outcome = walk([&](size_t i, const heap_entry& e) {
        char line[100];
        std::snprintf(line, sizeof line, "%5u %s block %p %6" PRIuPTR ", size %5u\r\n",
                      static_cast<unsigned>(i + 1), e.used ? "USED" : "free",
                      reinterpret_cast<void*>(e.block), e.block, static_cast<unsigned>(e.size));
        put_text(24, 0, line, colour_value);
        // Counts free entries as well as used ones. A used entry of 100 bytes and a free one of 40
        // give a total of 140, 1 used, 1 freed and memavl 40.
        total += static_cast<long>(e.size);
        ++entries;
        if (e.used) {
            ++used;
        } else {
            free_bytes += e.size;
        }
    });

    switch (outcome) {
    case heap_outcome::empty: put_stdout("OK - empty heap"); break;
    case heap_outcome::end: put_stdout("OK - end of heap"); break;
    case heap_outcome::bad_start: put_stdout("\aERROR - bad start of heap"); break;
    case heap_outcome::bad_node: put_stdout("\aERROR - bad node in heap"); break;
    }
    // After a broken guard the walk has stopped early and the sums cover only the entries before
    // it, so no totals are printed.
    if (outcome == heap_outcome::empty || outcome == heap_outcome::end) {
        char text[120];
        std::snprintf(text, sizeof text, "\n%ld total heap size takeup.  %d used.  %d freed.",
                      total, used, entries - used);
        put_stdout(text);
        // memavl is the sum of the sizes in free entries, not a figure from the allocator.
        std::snprintf(text, sizeof text, "\nmemavl %u,  stackavail %u", clamp_unsigned(free_bytes),
                      clamp_unsigned(stack_available()));
        put_stdout(text);
    }
    put_stdout("\nDone. Hit a key.");
    return get_key();
}
