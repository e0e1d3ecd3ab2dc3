// The launcher block as the personality hands it over: a file created by qshel, mapped by
// each program, its path in QSHEL_BLOCK. The PSP words at 5Ch (segment) and 5Eh (offset) are
// emulated: segment 0 when no block was handed over.
#pragma once
#include <cstdint>

namespace plat {

inline constexpr int launcher_block_size = 4096;
inline constexpr uint16_t launcher_segment = 0x7000; // the block's emulated segment

// PSP word at 5Ch (segment) or 5Eh (offset) of this program.
uint16_t psp_word(int offset);
// The memory of the segment `seg`, or null: only the launcher segment exists.
uint8_t* segment_memory(uint16_t seg);

// Maps the block file read from QSHEL_BLOCK ("path" or "path#OFFSET" with a hexadecimal
// offset word for tests). Called by init().
void attach_launcher_block();
// Creates (or truncates) a zeroed block file and maps it (qshel).
uint8_t* create_launcher_block(const char* path);
// Tests: use `mem` (launcher_block_size bytes) as the block, offset 0; null removes it.
void set_launcher_block_for_test(uint8_t* mem);

} // namespace plat
