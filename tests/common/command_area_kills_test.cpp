// The launcher block's command areas written by a program killed at a random moment: a
// child writes one long command and then another into the next-command and return-command
// areas of a block file, again and again, and is killed by SIGKILL after a random delay; the
// shell, reading the areas afterwards, finds in each the one command or the other, or none,
// never a mix of them (which it would run). Handing over to another program, a child killed
// so leaves no next command or the new next command with its own return command, never the
// next command with the return command of an earlier run (which the next program would run
// when it ends).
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

TEST(CommandAreaKills, AKilledHandOverLeavesNoNextCommandOrBothNewOnes) {
    const int kills = sweep::full_sweep() ? 10000 : 1000;
    const std::string path =
        ::testing::TempDir() + "command_pair_block_" + std::to_string(getpid());
    uint8_t* block = plat::create_launcher_block(path.c_str());
    ASSERT_NE(nullptr, block);
    block[block_marker] = shell_marker_value;
    block[block_identifier] = program_identifier;
    // Two hand-overs (the print program with the return to this report, as at the end of a
    // run), every command of the longest length and each differing from the others.
    struct hand_over {
        std::string next, back;
    };
    const hand_over runs[] = {{std::string(command_max, 'p'), std::string(command_max, 'k')},
                              {std::string(command_max, 'P'), std::string(command_max, 'K')}};
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, 3000);
    int inconsistent = 0;
    for (int run = 0; run < kills && !inconsistent; ++run) {
        pid_t pid = fork();
        if (pid == 0) {
            plat::set_launcher_block_for_test(block);
            for (;;) {
                for (const hand_over& h : runs) {
                    block[block_next_command] = 0; // the shell empties it before a program
                    write_commands(h.next.c_str(), h.back.c_str());
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string next = area_text(block, block_next_command);
        const std::string back = area_text(block, block_return_command);
        bool sound = next.empty() && (back.empty() || back == runs[0].back || back == runs[1].back);
        for (const hand_over& h : runs) sound = sound || (next == h.next && back == h.back);
        if (!sound) {
            ++inconsistent;
            ADD_FAILURE() << "run " << run << ": next " << next << ", return " << back;
        }
    }
    std::printf("[random kills] %d hand-overs killed: %d inconsistent\n", kills, inconsistent);
    munmap(block, plat::launcher_block_size);
    std::remove(path.c_str());
}

} // namespace
