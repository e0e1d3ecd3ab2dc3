// The memory figures of the diagnostic screens: what the allocator can still hand out is
// never a false zero, and follows the process's data limit.
#include "platform/memory_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The process's VmData in bytes (what the data limit is measured against).
long long vm_data() {
    long long kib = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmData: %lld kB", &kib) == 1) break;
        std::fclose(f);
    }
    return kib * 1024;
}

TEST(MemoryInfo, TheAllocatorsFigureIsWhatItCanStillGive) {
    const plat::memory_figures m = plat::memory_info();
    EXPECT_GT(m.heap_free, 0u);
    EXPECT_GT(m.stack_free, 0u);
    EXPECT_GT(m.system_free, 0);

    // Under a data limit 64 MiB above what the process uses, the heap cannot grow by more.
    constexpr long long room = 64ll << 20;
    EXPECT_EXIT(
        {
            long long used = vm_data();
            if (used <= 0) std::_Exit(3);
            rlimit lim{};
            getrlimit(RLIMIT_DATA, &lim);
            lim.rlim_cur = static_cast<rlim_t>(used + room);
            if (setrlimit(RLIMIT_DATA, &lim) != 0) std::_Exit(4);
            const plat::memory_figures limited = plat::memory_info();
            // The allocator's own free bytes come on top of the room (a few MiB at most).
            std::_Exit(limited.heap_free > 0 &&
                               limited.heap_free <= static_cast<uint64_t>(room + (16ll << 20))
                           ? 0
                           : 5);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
