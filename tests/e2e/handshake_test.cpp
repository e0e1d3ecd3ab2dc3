// Both programs started through qshel headless: the handshake failures, the ends without a
// report, and the hand-back of the print program to the program that started it.
#include "e2e_support.h"

namespace {

using e2e::demo_setup;

struct handshake_case {
    const char* name;
    const char* config;  // extra configuration lines
    const char* message; // row 23
};

const handshake_case handshake_cases[] = {
    {"no_block", "test-no-block", "MUST RUN WITH QSHEL"},
    {"bad_marker", "test-marker 0x00", "MUST RUN WITH QSHEL"},
    {"bad_offset", "test-psp-offset 0x10", "MUST RUN WITH QSHEL"},
    {"bad_identifier", "test-identifier 0x11", "Improper Logon"},
};

TEST(Handshake, EveryFailureShowsItsTextWaitsForEnterAndEndsWithOne) {
    for (const char* program : {"C:\\KVT\\KVT.EXE SMITH.KVT", "C:\\KVT\\PKVT.EXE SMITH.KVT"}) {
        for (const auto& c : handshake_cases) {
            SCOPED_TRACE(std::string(program) + " " + c.name);
            demo_setup demo(std::string("hs_") + c.name + (program[7] == 'P' ? "_p" : "_k"));
            demo.append_config(c.config);
            EXPECT_EQ(1, demo.run_keys("@snap waiting \"x\" Enter", program));
            EXPECT_EQ(c.message, demo.row("waiting", 23));
            EXPECT_EQ("Hit RETURN when ready", demo.row("waiting", 24));
            EXPECT_EQ(c.message, demo.row("final", 23));
        }
    }
}

TEST(Handshake, FailureWithoutEnterStallsTheScript) {
    demo_setup demo("hs_stall");
    demo.append_config("test-marker 0x00");
    EXPECT_EQ(99, demo.run_keys("\"x\"", "C:\\KVT\\KVT.EXE"));
    EXPECT_TRUE(demo.has_snapshot("stalled"));
    EXPECT_EQ("MUST RUN WITH QSHEL", demo.row("stalled", 23));
}

TEST(ProgramStart, WithoutAReportBothEndAtOnceForThePreviousProgram) {
    for (const char* program : {"C:\\KVT\\KVT.EXE", "C:\\KVT\\PKVT.EXE"}) {
        SCOPED_TRACE(program);
        demo_setup demo(program[7] == 'P' ? "start_p" : "start_k");
        EXPECT_EQ(0, demo.run_keys("", program)); // no key is read: no wait
        EXPECT_EQ("Loading Previous Program...", demo.row("final", 23));
        EXPECT_EQ("", demo.row("final", 24));
    }
}

TEST(ProgramStart, ThePrintProgramShowsItsSetUpScreenAndHandsBackTheReturnCommand) {
    demo_setup demo("print_handback");
    demo.append_config("test-return-command C:\\KVT\\KVT.EXE");
    // A report of an old format is not printed: the set-up screen stays with the message.
    std::string old_version = std::string("KVT:\0\0\3\0", 8) + std::string(120, '\0');
    e2e::write_file(demo.root / "C/KVT/DATA/OLD.KVT", old_version);
    EXPECT_EQ(0, demo.run_keys("@snap print Enter", "C:\\KVT\\PKVT.EXE OLD.KVT"));
    EXPECT_EQ("", demo.row("print", 9));
    EXPECT_EQ("                            SETTING UP PRINT DATA...", demo.row("print", 10));
    EXPECT_EQ(std::string(56, ' ') + "Version:  1.63.??", demo.row("print", 22));
    EXPECT_EQ("First Run Maint to Convert Old KVT File (OLD.KVT).", demo.row("print", 23));
    EXPECT_EQ(old_version, e2e::read_file(demo.root / "C/KVT/DATA/OLD.KVT"));
    // The kept return command became the next command: the data-entry program ran last.
    EXPECT_EQ(0, demo.row("final", 23).rfind("Loading Previous Program...", 0));
}

TEST(Chain, AnUnknownProgramFallsBackToTheReturnCommandOnce) {
    demo_setup demo("bad_command");
    demo.append_config("test-return-command C:\\KVT\\KVT.EXE");
    EXPECT_EQ(0, demo.run_keys("", "C:\\NOPE.EXE"));
    EXPECT_NE(std::string::npos, demo.screen("final").find("Bad command or file name"));
    EXPECT_EQ("Loading Previous Program...", demo.row("final", 23));

    demo_setup twice("bad_twice");
    twice.append_config("test-return-command C:\\ALSO\\MISSING.EXE");
    int rc = twice.run_keys("", "C:\\NOPE.EXE");
    EXPECT_NE(0, rc);
    EXPECT_NE(99, rc); // it ended, it did not loop waiting
    EXPECT_NE(std::string::npos, twice.screen("final").find("Bad command or file name"));
}

} // namespace
