// The process's own memory figures from glibc and Linux: the allocator's free bytes, the
// main thread's stack bounds, the program break, the system's available memory and the
// addresses of the program's data and code.
#include "platform/memory_info.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

namespace plat {

namespace {

// An object of the program's data segment, whose address stands for it.
int data_marker = 1;

uint64_t stack_free_here(uintptr_t frame) {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    size_t size = 0;
    int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    uintptr_t base = reinterpret_cast<uintptr_t>(low);
    if (rc != 0 || frame < base || frame - base > size) return 0;
    return frame - base;
}

// MemAvailable of /proc/meminfo, else the free pages the C library reports.
long available_system_memory() {
    long kib = -1;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "MemAvailable: %ld kB", &kib) == 1) break;
        std::fclose(f);
    }
    if (kib >= 0) return kib > LONG_MAX / 1024 ? LONG_MAX : kib * 1024;
    long pages = sysconf(_SC_AVPHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    if (pages < 0 || page <= 0) return 0;
    return pages > LONG_MAX / page ? LONG_MAX : pages * page;
}

} // namespace

memory_figures memory_info() {
    memory_figures m;
    struct mallinfo2 mi = mallinfo2();
    m.heap_free = mi.fordblks;
    m.stack_free = stack_free_here(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    m.heap_top = reinterpret_cast<uintptr_t>(sbrk(0));
    m.system_free = available_system_memory();
    m.data_address = reinterpret_cast<uintptr_t>(&data_marker);
    m.code_address = reinterpret_cast<uintptr_t>(&memory_info);
    return m;
}

} // namespace plat
