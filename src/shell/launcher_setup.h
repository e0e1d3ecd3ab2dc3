// The launcher block as qshel builds it: the launcher settings taken from the
// configuration's setting lines, the marker and identifier, and the settings that only
// tests use (another marker or identifier, a nonzero PSP offset, no block at all).
#pragma once
#include "platform/config.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace shell {

struct block_options {
    uint8_t marker;
    uint8_t identifier;
    uint16_t psp_offset = 0;    // handed over as QSHEL_BLOCK=path#HEX when nonzero
    bool no_block = false;      // QSHEL_BLOCK is not set: the programs find segment 0
    std::string return_command; // put into the return-command area at session start
    bool mono_given = false;    // a colour table for a monochrome screen was configured
    std::array<uint8_t, 16> mono_colours{};
    // Environment variables for the programs ("env NAME VALUE"), in file order.
    std::vector<std::pair<std::string, std::string>> env;
    block_options();
};

// Fills `block` (plat::launcher_block_size bytes) from the setting lines of `cfg`: empty
// command areas, the marker, the identifier and the launcher settings. Answers false and
// fills `error` ("file:line: what") for a line it does not accept.
bool build_launcher_block(const plat::shell_config& cfg, uint8_t* block, block_options& opts,
                          std::string& error);

// Puts the monochrome colour table into the block when one was configured.
void use_mono_colours(uint8_t* block, const block_options& opts);

// Writes the marker and the identifier, as before every program the shell starts.
void mark_block(uint8_t* block, const block_options& opts);

} // namespace shell
