// The launcher block seen from the programs: command areas, identifier, handshake results.
#include "common/shell_interface.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "platform/video.h"

#include "common/fake_keys.h"
#include "common/shared_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct ShellInterface : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0xEE);
    void SetUp() override {
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        plat::set_launcher_block_for_test(block.data());
    }
};

TEST_F(ShellInterface, CommandAreasHoldTextAndTwoNuls) {
    write_next_command("fs.exe");
    EXPECT_EQ(0, std::memcmp(block.data(), "fs.exe\0\0", 8));
    EXPECT_EQ(0xEE, block[8]); // nothing beyond the extra NUL
    write_return_command("C:\\KVT\\KVT.EXE A.KVT");
    EXPECT_STREQ("C:\\KVT\\KVT.EXE A.KVT", reinterpret_cast<char*>(block.data() + 126));
    char buf[126];
    read_return_command(buf, sizeof buf);
    EXPECT_STREQ("C:\\KVT\\KVT.EXE A.KVT", buf);
}

TEST_F(ShellInterface, LongCommandIsCutInsideItsArea) {
    std::string longer(300, 'x');
    write_next_command(longer.c_str());
    EXPECT_EQ(std::string(124, 'x'), reinterpret_cast<char*>(block.data()));
    EXPECT_EQ(0, block[124]);
    EXPECT_EQ(0, block[125]);
    EXPECT_EQ(0xEE, block[126]); // the return-command area is untouched
}

TEST_F(ShellInterface, ReadReturnCommandStopsAtCallersBuffer) {
    write_return_command("ABCDEFGH");
    char small[4];
    read_return_command(small, sizeof small);
    EXPECT_STREQ("ABC", small);
}

TEST_F(ShellInterface, NothingIsWrittenWithoutABlock) {
    plat::set_launcher_block_for_test(nullptr);
    write_next_command("fs.exe");
    set_program_identifier(7);
    char buf[126] = "unchanged";
    read_return_command(buf, sizeof buf);
    EXPECT_STREQ("", buf);
    EXPECT_EQ(0xEE, block[0]);
    EXPECT_EQ(program_identifier, block[block_identifier]);
}

TEST_F(ShellInterface, HandshakeKeepsTheSettings) {
    check_launcher_block(program_identifier);
    ASSERT_EQ(block.data() + 254, launcher_settings());
    std::memcpy(block.data() + 254 + 68, "D:", 3);
    std::memcpy(block.data() + 254 + 71, "\\DATA\\", 7);
    EXPECT_STREQ("D:", location_drive(DATPATH));
    EXPECT_STREQ("\\DATA\\", location_dir(DATPATH));
    set_program_identifier(0x33);
    EXPECT_EQ(0x33, block[block_identifier]);
}

// The block of the fixture holds no NUL anywhere: every text field is read up to its own
// end and no further (a read past a field would run off the block's end under the sanitizer).
TEST_F(ShellInterface, TextFieldsWithoutTheirNulEndWithTheField) {
    check_launcher_block(program_identifier);
    const std::string ee = "\xEE";
    auto times = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += ee;
        return out;
    };
    EXPECT_EQ(times(3), location_drive(DATPATH));
    EXPECT_EQ(times(64), location_dir(ARCPATH));
    for (int k = 0; k < 4; ++k) {
        const program_entry_text e = program_entry(k);
        EXPECT_EQ(times(3), e.drive) << k;
        EXPECT_EQ(times(64), e.dir) << k;
        EXPECT_EQ(times(34), e.name) << k;
    }
    char code[5];
    EXPECT_EQ(times(4), settings_text(ls::form_code, ls::form_code_size, code, sizeof code));
    char small[3];
    EXPECT_EQ(times(2), settings_text(ls::form_code, ls::form_code_size, small, sizeof small));

    // A field's own NUL ends it as usual; the next field is not read.
    std::memcpy(block.data() + block_settings + ls::program_entry + ls::program_entry_size * 2 +
                    ls::program_dir,
                "\\KVT\\", 6);
    EXPECT_STREQ("\\KVT\\", program_entry(2).dir);
    EXPECT_STREQ("", program_entry(4).name) << "no such entry";

    reset_shell_interface();
    EXPECT_STREQ("", location_drive(DATPATH)) << "before the handshake";
    EXPECT_STREQ("", settings_text(ls::form_code, ls::form_code_size, code, sizeof code));
}

// Ends the process with code 42 when asked for a key: shows that a path waited.
struct no_keys : plat::key_source {
    bool waiting() override { return false; }
    uint16_t read() override { std::_Exit(42); }
    bool wait(int) override { return false; }
};

// The screen is a shared session file, so what a dead child drew can be read back.
struct ShellInterfaceDeath : ShellInterface {
    std::string session_path;
    void SetUp() override {
        // A plain fork, so that the child draws into this process's mapping.
        GTEST_FLAG_SET(death_test_style, "fast");
        ShellInterface::SetUp();
        session_path = test_session::path_for("shell_interface_session");
        ASSERT_TRUE(plat::create_session_file(session_path.c_str()));
    }
    void TearDown() override {
        plat::set_key_source(nullptr);
        std::remove(session_path.c_str());
    }
    static std::string row(int r) { return test_session::row(r); }
};

TEST_F(ShellInterfaceDeath, HandshakeFailuresShowTheirTextAndWaitForEnter) {
    enter_keys keys;
    plat::set_key_source(&keys);
    block[block_marker] = 0;
    EXPECT_EXIT(check_launcher_block(program_identifier), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ("MUST RUN WITH QSHEL", row(23));
    EXPECT_EQ("Hit RETURN when ready", row(24));

    block[block_marker] = shell_marker_value;
    block[block_identifier] = program_identifier + 1;
    EXPECT_EXIT(check_launcher_block(program_identifier), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ("Improper LogonQSHEL", row(23)); // written over the earlier text, not cleared

    plat::set_launcher_block_for_test(nullptr);
    EXPECT_EXIT(check_launcher_block(program_identifier), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ("MUST RUN WITH QSHEL", row(23));
}

TEST_F(ShellInterfaceDeath, ExitWithMessageWaitsOnlyAfterAFailureWithText) {
    no_keys none;
    plat::set_key_source(&none);
    plat::bios_set_cursor_shape(0, 7);
    EXPECT_EXIT(exit_with_message(0, "Loading Previous Program..."), ::testing::ExitedWithCode(0),
                "");
    EXPECT_EQ("Loading Previous Program...", row(23));
    EXPECT_EQ("", row(24));
    int first = -1, last = -1;
    plat::bios_get_cursor_shape(first, last);
    EXPECT_EQ(6, first); // the usual underline again
    EXPECT_EQ(7, last);
    EXPECT_EXIT(exit_with_message(8, ""), ::testing::ExitedWithCode(8), "");
    EXPECT_EXIT(exit_with_message(2, "boom"), ::testing::ExitedWithCode(42), "");
}

} // namespace
