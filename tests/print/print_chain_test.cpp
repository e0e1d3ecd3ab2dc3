// Commands that end the print program: chaining to another program through the shell with
// the command that resumes the run, and the exit command with its code and message. The
// launcher block and the screen are shared files, so what the ended child wrote is read back.
#include "pak_fixture.h"

#include "print/docommand.h"
#include "print/stateline.h"

#include <sys/mman.h>

namespace {

struct ChainOut : PakTest {
    uint8_t* shared_block = nullptr;
    void SetUp() override {
        // The fast style forks without starting the test binary anew, so the child inherits the
        // mappings and the state set up here, and the parent can read what it wrote after it has
        // ended.
        GTEST_FLAG_SET(death_test_style, "fast"); // the child writes into these mappings
        PakTest::SetUp();
        ASSERT_TRUE(plat::create_session_file((root / "session").c_str()));
        shared_block = plat::create_launcher_block((root / "block").c_str());
        ASSERT_NE(nullptr, shared_block);
        // The shared block gets the fixture's bytes before it becomes the current one, so that the
        // check that follows works on a filled block.
        std::memcpy(shared_block, block.data(), block.size());
        plat::set_launcher_block_for_test(shared_block);
        check_launcher_block(program_identifier);
        std::snprintf(print_session().return_command, command_area_size,
                      "C:\\KVT\\KVT.EXE SMITH.KVT");
        // These two numbers reappear as "0102" in the state line.
        st.cur_block = 1;
        st.cur_com = 2;
    }
    void TearDown() override {
        // The platform has to let go of the block before it is unmapped.
        plat::set_launcher_block_for_test(nullptr);
        munmap(shared_block, plat::launcher_block_size);
        PakTest::TearDown();
    }
    std::string area(int offset) const {
        return reinterpret_cast<const char*>(shared_block + offset);
    }
    // The return command that resumes the run at the present state.
    static std::string resume(const std::string& name) {
        // The child's state line is lost with the child, so the parent builds it again from its
        // own state, which the fork left unchanged.
        build_stateline('J');
        return "pKVT.exe " + name + " " + st.stateline + " C:\\KVT\\KVT.EXE SMITH.KVT";
    }
};

TEST_F(ChainOut, OWAndZChainThroughTheShellAndEndTheProgram) {
    struct chain_case {
        const char* command;
        char spawn_f;
        const char* queue;
        const char* next;
    } cases[] = {
        {"Oprog.exe a b", 'N', "", "prog.exe a b"},
        {"W C:\\KVT\\KVTPDF.EXE --form SMITH.KVT", 'F', "", "C:\\KVT\\KVTPDF.EXE --form SMITH.KVT"},
        {"Zcheck", 's', "LIST.Q", "check"},
    };
    for (const auto& c : cases) {
        st.spawn_f = c.spawn_f;
        // With a queue name set, the return command names the queue in place of SMITH.KVT.
        std::snprintf(print_session().queue_name, session_name_size, "%s", c.queue);
        // Clears the areas in front of the marker, so that a command left by the previous case
        // cannot satisfy this one. The marker itself is kept.
        std::memset(shared_block, 0, block_marker);
        // The child shares the screen, so this text is still there afterwards only if the child
        // wrote no message over it.
        put_text(23, 0, "row 23", 9);
        EXPECT_EXIT(docommand(c.command), ::testing::ExitedWithCode(0), "") << c.command;
        EXPECT_EQ(c.next, area(block_next_command)) << c.command;
        EXPECT_EQ(resume(*c.queue ? c.queue : "SMITH.KVT"), area(block_return_command))
            << c.command;
        EXPECT_EQ("row 23", row(23)) << "no message";
    }
    EXPECT_EQ("J~A1~0101NF1F01FN0102FFFF~1~130~F000000~FF~01", std::string(st.stateline, 45))
        << "block 1, command 2";
}

TEST_F(ChainOut, ACommandThatWouldNotFitItsAreaStopsTheRunInstead) {
    // The return command is what grows too long here, since the state line and names are put in
    // front of these 100 characters. The next command, "prog.exe", is short.
    std::string long_return(100, 'r');
    std::snprintf(print_session().return_command, command_area_size, "%s", long_return.c_str());
    prtopen();
    // Called without a child process, because docommand() must return here and not end the
    // program.
    docommand("Oprog.exe");
    EXPECT_EQ(1, st.stop_f);
    EXPECT_EQ(1, output_channel().out_open) << "the run goes on to its end";
    EXPECT_EQ((std::vector<std::string>{"WARNING: chain() command line too long [prog.exe]."}),
              keys.boxes);
    // The next command is not written either, so no half of the pair is left behind.
    EXPECT_EQ("", area(block_next_command));
    prtclose();
}

TEST_F(ChainOut, XEndsTheProgramWithItsCodeAndMessage) {
    // The byte after X is the exit code. 0xff stands for code 0 without the wait for RETURN, while
    // 3 is passed on as it is and waits. The literal is split because the "A" of the message is a
    // hex digit and would be read as part of the escape.
    EXPECT_EXIT(docommand("X\xff"
                          "All printed"),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ("All printed", row(23));
    EXPECT_EQ("", row(24)) << "no wait for RETURN";
    // Removes the first child's message from the shared screen before the second child writes its
    // own.
    clear_screen(11);
    EXPECT_EXIT(docommand("X\x03"
                          "Paper out"),
                ::testing::ExitedWithCode(3), "");
    EXPECT_EQ("Paper out", row(23));
    EXPECT_EQ("Hit RETURN when ready", row(24));
}

} // namespace
