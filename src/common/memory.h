// Memory of the run: near-heap allocation that ends the program cleanly when memory runs out,
// and the 4096-byte work buffer that get_buf hands out in stack order (its storage is also
// borrowed whole by the help viewer and for building long messages).
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int work_buffer_size = 4096;

struct memory_state {
    char work[work_buffer_size] = {};
    int top = 0; // bytes of the work buffer handed out
    // Set by the data-entry program while its main loop runs; a failure saves the report
    // before the program ends only while it is set.
    bool editing = false;
    bool failing = false; // a failure is being reported: no second save from inside the save
    // Test seam: the near-heap allocator (null: the C library's).
    void* (*allocator)(size_t) = nullptr;
};

memory_state& memory();
// Tests: a fresh state (empty work buffer, the usual allocator).
void reset_memory();

// The data-entry program's editing flag.
void set_editing_flag(bool on);
bool editing_flag();
// Tests: the allocator `allocate` calls (null: the C library's).
void set_allocator_for_test(void* (*fn)(size_t));

// Near-heap allocation; never answers null. When memory runs out the report is saved (while
// editing) and the program ends with code 8 and "Memory allocation error.".
void* allocate(size_t size);
void free_block(void* p);
// Frees the block when the pointer is not null and sets the variable to null.
template <class T> void free_and_clear(T** p) {
    if (*p) free_block(const_cast<void*>(static_cast<const void*>(*p)));
    *p = nullptr;
}

// The next `size` bytes of the work buffer as an empty text. When they do not fit, the report
// is saved (while editing) and the program ends with code 8 and "Buffer allocation error.".
char* get_buf(int size);
// Releases the block at `p` and every block above it; a pointer outside the buffer or at or
// above the top changes nothing.
void release_buf(const void* p);
// The work buffer becomes empty.
void reset_buf();
// The work buffer's storage, for borrowing it whole.
char* work_buffer();
