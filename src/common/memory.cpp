// Memory of the run: allocate and free_and_clear on the near heap, the work buffer with
// get_buf, release_buf and reset_buf, and the exit with code 8 when either runs out.
#include "common/memory.h"

#include "common/common_hooks.h"
#include "common/shell_interface.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Saves the report when the failure may lose work, once.
void save_before_exit(memory_failure kind) {
    memory_state& m = memory();
    if (m.failing) return;
    m.failing = true;
    if (m.editing) common_hooks().memory_failure_save(kind);
}

} // namespace

memory_state& memory() {
    static memory_state s;
    return s;
}

void reset_memory() {
    memory() = memory_state{};
}

void set_editing_flag(bool on) {
    memory().editing = on;
}

bool editing_flag() {
    return memory().editing;
}

void set_allocator_for_test(void* (*fn)(size_t)) {
    memory().allocator = fn;
}

void* allocate(size_t size) {
    memory_state& m = memory();
    void* p = m.allocator ? m.allocator(size) : std::malloc(size);
    if (p) return p;
    char text[96];
    std::snprintf(text, sizeof text, "\a\r\nMemory allocation error.\r\nmalloc()=%u, size=%zu\n",
                  0u, size);
    save_before_exit(memory_failure::heap);
    exit_with_message(exit_memory, text);
}

void free_block(void* p) {
    std::free(p);
}

char* get_buf(int size) {
    memory_state& m = memory();
    if (size >= 0 && size <= work_buffer_size - m.top) {
        char* block = m.work + m.top;
        m.top += size;
        if (size > 0) block[0] = 0;
        return block;
    }
    save_before_exit(memory_failure::work_buffer);
    // The message is built in the work buffer itself: nothing else may be free.
    std::snprintf(m.work, work_buffer_size,
                  "\a\r\nBuffer allocation error.\r\nget_buf()=%u, size=%d\n",
                  static_cast<unsigned>(work_buffer_size - m.top), size);
    exit_with_message(exit_memory, m.work);
}

void release_buf(const void* p) {
    memory_state& m = memory();
    const char* c = static_cast<const char*>(p);
    std::less<const char*> below;
    if (!below(c, m.work) && below(c, m.work + m.top)) m.top = static_cast<int>(c - m.work);
}

void reset_buf() {
    memory().top = 0;
}

char* work_buffer() {
    return memory().work;
}
