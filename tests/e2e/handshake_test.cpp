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
    // No key: the message goes after a few seconds.
    EXPECT_EQ(0, demo.run_keys("", "C:\\NOPE.EXE"));
    EXPECT_NE(std::string::npos, demo.screen("final").find("Bad command or file name"));
    EXPECT_EQ("Loading Previous Program...", demo.row("final", 23));

    demo_setup twice("bad_twice");
    twice.append_config("test-return-command C:\\ALSO\\MISSING.EXE");
    int rc = twice.run_keys("Space Space", "C:\\NOPE.EXE");
    EXPECT_NE(0, rc);
    EXPECT_NE(99, rc); // it ended, it did not loop waiting
    EXPECT_NE(std::string::npos, twice.screen("final").find("Bad command or file name"));
}

// A program the shell cannot find: the shell's message shows at the foot of the screen,
// under the last program's exit message, until a key; the key goes to the shell, and then the
// return command brings the data-entry program back on the report.
TEST(Chain, TheShellsMessageStaysOnTheScreenUntilAKey) {
    demo_setup demo("bad_on_screen");
    demo.run_keys(R"(A-i "Y" @snap bad Space @snap back)", "C:\\KVT\\KVT.EXE SAMPLE.KVT");
    EXPECT_EQ("Bad command or file name: C:\\KVT\\QUILLET.EXE", demo.row("bad", 24));
    EXPECT_EQ(0, demo.row("bad", 22).rfind("Loading Quillet Program...", 0)) << demo.row("bad", 22);
    const std::string back = demo.screen("back");
    EXPECT_EQ(0, back.rfind("A-1-1", 0)) << "the report's first page, resumed";
    EXPECT_EQ(std::string::npos, back.find("Bad command"));
}

// A shell of another make may fill the program entries' fields to their last byte, without
// their NULs. Alt-P composes the print program's command from entry 2's fields, each taken
// up to its own end: drive, directory and name, then the report.
TEST(Chain, ProgramEntriesWithoutTheirNulAreReadUpToTheirEnd) {
    demo_setup demo("entry_unended");
    const std::string drive = "C:Q";
    const std::string dir = "\\" + std::string(62, 'D') + "\\";
    const std::string name = std::string(30, 'N') + ".EXE";
    const std::string fields = drive + dir + name; // 3 + 64 + 34 bytes, no NUL
    std::string lines;
    const int entry2 = 823 + 2 * 101;
    for (size_t i = 0; i < fields.size(); ++i)
        lines += "byte " + std::to_string(entry2 + static_cast<int>(i)) + " " +
                 std::to_string(static_cast<unsigned char>(fields[i])) + "\n";
    demo.append_config(lines);
    demo.run_keys("A-p Space", "C:\\KVT\\KVT.EXE SAMPLE.KVT");
    const std::string out = e2e::read_file(demo.root.string() + "_out.txt");
    EXPECT_NE(std::string::npos, out.find("Bad command or file name: " + fields + "\n")) << out;
}

} // namespace
