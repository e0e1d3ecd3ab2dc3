// The launcher block's command areas written by a program killed at a random moment: a
// child writes one long command and then another into the next-command and return-command
// areas of a block file, again and again, and is killed by SIGKILL after a random delay; the
// shell, reading the areas afterwards, finds in each the one command or the other, or none,
// never a mix of them (which it would run).
#include "common/shell_interface.h"
#include "platform/fault_sweep.h"
#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/mman.h>
#include <thread>

namespace {

std::string area_text(const uint8_t* block, int area) {
    const char* t = reinterpret_cast<const char*>(block + area);
    return std::string(t, strnlen(t, command_area_size));
}

TEST(CommandAreaKills, AKilledProgramLeavesOneCommandOrTheOther) {
    const int kills = sweep::full_sweep() ? 10000 : 1000;
    const std::string path =
        ::testing::TempDir() + "command_area_block_" + std::to_string(getpid());
    uint8_t* block = plat::create_launcher_block(path.c_str());
    ASSERT_NE(nullptr, block);
    block[block_marker] = shell_marker_value;
    block[block_identifier] = program_identifier;
    // Two commands of the longest length that differ in every character.
    const std::string a(command_max, 'a'), b(command_max, 'b');
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, 3000);
    int mixed = 0;
    for (int run = 0; run < kills && !mixed; ++run) {
        pid_t pid = fork();
        if (pid == 0) {
            plat::set_launcher_block_for_test(block);
            for (;;) {
                write_next_command(a.c_str());
                write_return_command(a.c_str());
                write_next_command(b.c_str());
                write_return_command(b.c_str());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (int area : {block_next_command, block_return_command}) {
            std::string t = area_text(block, area);
            if (t != a && t != b && !t.empty()) {
                ++mixed;
                ADD_FAILURE() << "run " << run << ", area at " << area << ": " << t;
            }
        }
    }
    std::printf("[random kills] %d writes of the command areas killed: %d mixed\n", kills, mixed);
    munmap(block, plat::launcher_block_size);
    std::remove(path.c_str());
}

} // namespace
