// The launcher block handed over by qshel: a mapped file standing in for the far segment
// whose address DOS programs find in their PSP.
#include "platform/launcher.h"

#include "platform/session.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace plat {
namespace {

// A single process-wide record links the functions: attach_launcher_block or the test setter fills
// it, and psp_word and segment_memory answer from it. Until then both PSP words read 0 and no
// segment resolves. create_launcher_block leaves the record alone and hands its mapping straight
// to its caller.
struct launcher_module {
    uint8_t* block = nullptr;
    uint16_t psp_segment = 0;
    uint16_t psp_offset = 0;
};

launcher_module& mod() {
    static launcher_module m;
    return m;
}

uint8_t* map_block(int fd) {
    // MAP_SHARED carries writes through to the file, where other processes mapping it see them.
    void* p = mmap(nullptr, launcher_block_size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
}

} // namespace

uint16_t psp_word(int offset) {
    if (offset == 0x5C) return mod().psp_segment;
    if (offset == 0x5E) return mod().psp_offset;
    return 0;
}

uint8_t* segment_memory(uint16_t seg) {
    auto& m = mod();
    return (seg == launcher_segment && m.block) ? m.block : nullptr;
}

void attach_launcher_block() {
    auto& m = mod();
    const char* v = std::getenv(env_block);
    if (!v || !*v) return;
    std::string path = v;
    uint16_t offset = 0;
    // The last # splits the value, so "a#b#10" gives path "a#b" and offset 10h.
    if (auto hash = path.rfind('#'); hash != std::string::npos) {
        offset = static_cast<uint16_t>(std::strtoul(path.c_str() + hash + 1, nullptr, 16));
        path.resize(hash);
    }
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    off_t len = lseek(fd, 0, SEEK_END);
    // A shorter file is refused, because touching mapped pages beyond its end raises SIGBUS.
    uint8_t* b = len >= launcher_block_size ? map_block(fd) : nullptr;
    close(fd);
    if (!b) return;
    // Set only once mapping has succeeded; every earlier return leaves the record unchanged.
    m.block = b;
    m.psp_segment = launcher_segment;
    m.psp_offset = offset;
}

uint8_t* create_launcher_block(const char* path) {
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    uint8_t* b = nullptr;
    // O_TRUNC left the file empty, so it needs its full size before the memset touches the
    // mapping.
    if (ftruncate(fd, launcher_block_size) == 0) b = map_block(fd);
    close(fd);
    if (b) std::memset(b, 0, launcher_block_size);
    return b;
}

void set_launcher_block_for_test(uint8_t* mem) {
    auto& m = mod();
    m.block = mem;
    // Null also zeroes the segment word, which then reads as no block.
    m.psp_segment = mem ? launcher_segment : 0;
    m.psp_offset = 0;
}

} // namespace plat
