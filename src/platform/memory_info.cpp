// The process's own memory figures from glibc and Linux: what the allocator can still hand
// out, the main thread's stack bounds, the program break, the system's available memory and
// the addresses of the program's data and code.
#include "platform/memory_info.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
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

// A "Name:  N kB" figure of /proc/self/status in bytes, or -1.
long long own_status_bytes(const char* name) {
    long long kib = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[128];
        size_t n = std::strlen(name);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
                std::sscanf(line + n + 1, "%lld", &kib);
                break;
            }
        std::fclose(f);
    }
    return kib < 0 ? -1 : kib * 1024;
}

// Room left under a resource limit for memory of which `used` bytes are taken; -1 when the
// limit does not bind.
long long room_under(int resource, const char* used_name) {
    rlimit lim{};
    if (getrlimit(resource, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return -1;
    long long used = own_status_bytes(used_name);
    if (used < 0) return -1;
    long long limit = lim.rlim_cur > static_cast<rlim_t>(LLONG_MAX)
                          ? LLONG_MAX
                          : static_cast<long long>(lim.rlim_cur);
    return limit > used ? limit - used : 0;
}

// What the allocator can still hand out: the free bytes it holds (the sanitizers' allocators
// report none) and what the system lets the heap grow by, the smaller of the memory the
// system has available and the room under the process's data and address-space limits.
uint64_t allocatable(long system_free) {
    struct mallinfo2 mi = mallinfo2();
    long long grow = system_free > 0 ? system_free : 0;
    for (long long room : {room_under(RLIMIT_DATA, "VmData"), room_under(RLIMIT_AS, "VmSize")})
        if (room >= 0 && room < grow) grow = room;
    return static_cast<uint64_t>(mi.fordblks) + static_cast<uint64_t>(grow);
}

} // namespace

memory_figures memory_info() {
    memory_figures m;
    m.stack_free = stack_free_here(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    m.heap_top = reinterpret_cast<uintptr_t>(sbrk(0));
    m.system_free = available_system_memory();
    m.heap_free = allocatable(m.system_free);
    m.data_address = reinterpret_cast<uintptr_t>(&data_marker);
    m.code_address = reinterpret_cast<uintptr_t>(&memory_info);
    return m;
}

} // namespace plat
