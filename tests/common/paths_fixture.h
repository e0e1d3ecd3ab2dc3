// Test fixture for the file, path and memory services: the temporary drive tree of the DOS
// file tests (C and D mapped, C current) and a launcher block installed through the
// handshake, with the form code "KVT" and location entries set by each test.
#pragma once
#include "common/shell_interface.h"
#include "platform/dos_fixture.h"
#include "platform/launcher.h"

#include <cstring>
#include <vector>

class paths_tree : public dos_tree {
  protected:
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);

    void SetUp() override {
        dos_tree::SetUp();
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        std::memcpy(settings() + ls::form_code, "KVT", 4);
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
    }

    uint8_t* settings() { return block.data() + block_settings; }
    // Sets location entry `k` to `drive` (at most 2 characters) and `dir` (at most 63).
    void set_location(location_id k, const char* drive, const char* dir) {
        char* entry = reinterpret_cast<char*>(settings() + ls::location + ls::location_size * k);
        std::memset(entry, 0, ls::location_size);
        std::memcpy(entry, drive, strnlen(drive, 2));
        std::memcpy(entry + ls::location_dir, dir, strnlen(dir, 63));
    }
};
