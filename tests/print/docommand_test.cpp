// The commands docommand carries out and returns from: file copies with their options, the
// stop key between copy blocks, appends and deletions, the output device, command lines and
// spawned programs with their exit codes, messages and unknown types.
#include "common/saved_env.h"
#include "pak_fixture.h"

#include "print/docommand.h"
#include "print/pak_run.h"
#include "print/print_copy.h"
#include "print/print_device.h"
#include "print/print_hooks.h"
#include "print/print_spawn.h"

#include <csignal>
#include <cstdlib>

namespace {

using strings = std::vector<std::string>;

struct Docommand : PakTest {
    // Puts COMSPEC back after the test. Each test starts with it unset, and the one that sets it
    // cannot affect the others.
    saved_env comspec{"COMSPEC"};
    void SetUp() override {
        PakTest::SetUp();
        unsetenv("COMSPEC");
    }
    // A host script reachable as a DOS program under drive C.
    void script(const std::string& rel, const std::string& body) {
        std::filesystem::create_directories((root / "c" / rel).parent_path());
        write(rel, "#!/bin/sh\n" + body + "\n");
        // Without the execute permission the host would refuse to start the script; TEXT.COM and
        // CMD.COM below are refused for that reason.
        std::filesystem::permissions(root / "c" / rel, std::filesystem::perms::owner_all);
    }
    // Runs one command with the output open on the printer PRN.
    void printing(const std::string& command) {
        prtopen();
        docommand(command.c_str());
        prtclose();
    }
};

// /R puts a line feed before a carriage return, /L a carriage return before a line feed, and /T
// ends the copy at the Ctrl-Z, code 1A hex. Without /T that byte and what follows are copied too.
// The options may be in either case, and the blank before them may be left out.
TEST_F(Docommand, BCopiesAFileAsItStandsOrAsTextWithItsOptions) {
    const std::string text = "a\rb\nc\x1a"
                             "d";
    struct copy_case {
        const char* command;
        std::string printed;
    } cases[] = {
        {"BC:\\L.TXT", text},
        {"BC:\\L.TXT /r", "a\n\rb\nc\x1a"
                          "d"},
        {"B  C:\\L.TXT /L", "a\rb\r\nc\x1a"
                            "d"},
        {"BC:\\L.TXT/T", "a\rb\nc"},
        {"BC:\\L.TXT /t /R /l", "a\n\rb\r\nc"},
        {"BC:\\L.TXT /Z", text}, // the device in raw mode meanwhile
    };
    write("L.TXT", text);
    // The printer's output grows from case to case, so each result is compared with all that was
    // printed so far.
    std::string all;
    for (const auto& c : cases) {
        printing(c.command);
        all += c.printed;
        EXPECT_EQ(all, printed()) << c.command;
    }
    EXPECT_EQ(strings{}, keys.boxes);

    std::string big;
    // Steps of 7 modulo 256 pass through all 256 byte values before repeating, control codes
    // included. The 17 extra bytes make the last block a short one.
    for (int i = 0; i < 3 * copy_block_size + 17; ++i) big += static_cast<char>(i * 7);
    write("BIG.BIN", big);
    printing("BC:\\BIG.BIN");
    EXPECT_EQ(all + big, printed()) << "block by block, every byte";

    printing("BC:\\NONE.TXT /T");
    EXPECT_EQ((strings{"WARNING: bcopy(C:\\NONE.TXT) Input file not found."}), keys.boxes);
}

TEST_F(Docommand, TheStopKeyEndsACopy) {
    write("BIG.BIN", std::string(2 * copy_block_size, 'x'));
    write("LONG.TXT", std::string(1200, 'y'));
    // The flag stays set for both copies. The plain copy looks at it before the first block and
    // sends nothing; the text copy looks only after 500 bytes, so 500 of the 1200 are out by then.
    st.stop_f = 1;
    printing("BC:\\BIG.BIN");
    EXPECT_EQ("", printed()) << "checked before every block";
    printing("BC:\\LONG.TXT /T");
    EXPECT_EQ(std::string(copy_stop_every, 'y'), printed()) << "checked after every 500 bytes";
}

TEST_F(Docommand, EAppendsALineAndKDeletes) {
    docommand("EC:\\LOG.TXT printed report 5");
    docommand("E C:\\LOG.TXT");
    docommand("EC:\\LOG.TXT  two  blanks");
    // One blank after the file name only separates it from the text, so of two blanks one is kept.
    // A command without text adds an empty line.
    EXPECT_EQ("printed report 5\r\n\r\n two  blanks\r\n", read("LOG.TXT"));
    docommand("EC:\\NODIR\\LOG.TXT x");
    EXPECT_EQ((strings{"WARNING: docommand() open error [C:\\NODIR\\LOG.TXT]."}), keys.boxes);

    docommand("KC:\\LOG.TXT");
    EXPECT_FALSE(exists("LOG.TXT"));
    docommand("K C:\\LOG.TXT");
    EXPECT_EQ(1u, keys.boxes.size()) << "a failed delete is ignored";
}

TEST_F(Docommand, DChoosesAFileAndThenThePrinterAgain) {
    static int redraws = 0;
    redraws = 0;
    // A lambda without captures can serve as a plain function pointer, which is why the counter is
    // static; it is set to 0 first in case the test is repeated.
    print_hooks().redraw_device_line = [] { ++redraws; };
    // Printer 1 of the test file: PRN, start sequence ESC, end sequence FF.
    prtopen();
    printer_start();
    st.cur_block = 2;
    st.cur_com = 5;
    // Leaving the printer sends its end sequence before the file is opened. The block and command
    // numbers of the D command are noted, so that a resumed run can find it again.
    docommand("DOUT.TXT");
    EXPECT_STREQ("OUT.TXT", output_channel().outdev_name);
    EXPECT_EQ(2, st.dev_block);
    EXPECT_EQ(5, st.dev_com);
    docommand("Cto the file");
    st.cur_com = 7;
    docommand("DOUT2.TXT"); // a file after a file: no sequences
    docommand("Cnext");
    // A D without a name goes back to the printer, which gets its start sequence once more.
    docommand("D");
    docommand("Cprinter");
    prtclose();
    EXPECT_EQ("to the file", read("OUT.TXT"));
    EXPECT_EQ("next", read("OUT2.TXT"));
    EXPECT_EQ("\x1b\x0c\x1bprinter", printed()) << "end before the file, start after it";
    EXPECT_EQ(7, st.dev_com);
    // One redraw for each of the three D commands, whether they lead to a file or to the printer.
    EXPECT_EQ(3, redraws);
}

TEST_F(Docommand, AResumedRunNamesTheOutputOfItsDCommandAgain) {
    std::string path =
        pak("R.PAK", "V 071387\nT R\nT b\nN 1 1 0 0 0\n{ x\nD &DATPATH&&FILE&.PRN:\n*\n");
    loadpak(path.c_str());
    st.dev_block = 0;
    // Command 1 is the D line, as the message before it is command 0. Its tokens are filled in
    // again and the colon at the end is dropped.
    st.dev_com = 1;
    restore_output_name();
    EXPECT_STREQ("C:\\DATA\\SMITH.PRN", output_channel().outdev_name);
    set_outdev_name("");
    st.dev_com = 0; // not a D command
    // The noted command is now the message, so the name is left as it was, empty.
    restore_output_name();
    EXPECT_STREQ("", output_channel().outdev_name);
}

TEST_F(Docommand, MessagesAndUnknownTypes) {
    docommand("{Ready for the next copy");
    docommand("Qnothing");
    docommand("R");
    EXPECT_EQ(
        (strings{"INFORMATIONAL: Ready for the next copy.",
                 "WARNING: docommand() unknown [Qnothing].", "WARNING: docommand() unknown [R]."}),
        keys.boxes);
}

TEST_F(Docommand, CommandLinesRunThroughTheInterpreterWithTheOutputClosed) {
    set_outdev_name("OUT.PRN");
    prtopen();
    prtstr("before|");
    // The output is closed while the line runs, or the bytes written before it might not be in the
    // file yet. The cd affects only the interpreter's own process, so OUT.PRN, a relative name, is
    // found again afterwards.
    docommand("Scat OUT.PRN > SEEN.TXT; cd /; exit 3");
    prtstr("after");
    prtclose();
    EXPECT_EQ("before|", read("SEEN.TXT")) << "the output's bytes reached the file first";
    EXPECT_EQ("before|after", read("OUT.PRN")) << "opened again, appended to";
    EXPECT_EQ(strings{}, keys.boxes) << "the exit code is not looked at";

    write("CMD.COM", "not a program");
    // The interpreter now is a file that cannot be run. This failure to start is reported, with
    // the block and command numbers set below, while an exit code of 3 was not.
    setenv("COMSPEC", "C:\\CMD.COM", 1);
    st.cur_block = 1;
    st.cur_com = 4;
    docommand("Sdir");
    EXPECT_EQ((strings{"WARNING: system(): Permission denied [b 1 c 4]."}), keys.boxes);
}

TEST_F(Docommand, ACommandLineWithAReportNameAnInterpreterWouldActOnIsNotRun) {
    std::string path = pak("S.PAK", "V 071387\nT S\nT b\nN 1 1 0 0 0\nS echo &FILE& >> S.TXT\n*\n");
    const char* p = path.c_str();
    // An ordinary name comes first, to show that the command does run and writes its line.
    EXPECT_EQ("", fatal_text([p] { propak(p, -1, 0, 0, 0); }));
    EXPECT_EQ("SMITH\n", read("S.TXT"));
    // Each name holds a character with a meaning to the shell: a substitution, a command separator
    // or a quote.
    for (const char* name : {"$(TOUCH).KVT", "A`B`.KVT", "A;B.KVT", "A&B.KVT", "A'B.KVT"}) {
        keys.boxes.clear();
        std::snprintf(print_session().report_name, session_name_size, "%s", name);
        EXPECT_EQ("", fatal_text([p] { propak(p, -1, 0, 0, 0); }));
        ASSERT_FALSE(keys.boxes.empty()) << name;
        EXPECT_EQ(0u, keys.boxes.back().find("WARNING: docommand() unsafe token value [")) << name;
    }
    // The command appends, so a single run with one of the refused names would have added to this
    // file.
    EXPECT_EQ("SMITH\n", read("S.TXT"));
}

TEST_F(Docommand, TheCommandTailOfASpawnedProgram) {
    unsigned char tail[command_tail_size];
    size_t n = build_command_tail(" a b", tail);
    // The first byte counts the text with a blank put before it, but not the carriage return: 1 +
    // 4 = 5. With the count and the return that makes 7 bytes, and 3 for an empty text.
    EXPECT_EQ(std::string("\x05  a b\r", 7), std::string(reinterpret_cast<char*>(tail), n));
    n = build_command_tail("", tail);
    EXPECT_EQ(std::string("\x01 \r", 3), std::string(reinterpret_cast<char*>(tail), n));
}

// W ignores how the program ended, while Z sets the stop flag for an exit code other than 0 or an
// end by a signal. A program that cannot be started stops the run for both. A signal is shown as
// 100 hex plus its number: SIGTERM, 15, gives 10F and SIGHUP, 1, gives 101.
TEST_F(Docommand, SpawnedProgramsAndTheirExitCodes) {
    st.spawn_f = 'N';
    script("BIN/ARGS.COM", "printf '%s|' \"$#\" \"$@\" > \"$0.out\"; exit 1");
    script("BIN/DIE.COM", "kill -TERM $$");
    // Hangs up: on the print program, as a terminal that goes would, or on itself.
    script("BIN/HUP.COM", "kill -HUP $PPID; kill -HUP $$");
    write("BIN/TEXT.COM", "not a program"); // BIN made by the scripts
    struct spawn_case {
        const char* command;
        int stops;
        const char* box; // or ""
    } cases[] = {
        {"W C:\\BIN\\ARGS.COM a  b", 0, ""},
        {"Z C:\\BIN\\ARGS.COM a  b", 1, ""},
        {"W C:\\BIN\\DIE.COM", 0, ""},
        {"Z C:\\BIN\\DIE.COM", 1, "WARNING: spawn() CTRL-C or hard error 0x10F: C:\\BIN\\DIE.COM."},
        {"W C:\\BIN\\HUP.COM", 0, ""},
        {"Z C:\\BIN\\HUP.COM", 1, "WARNING: spawn() CTRL-C or hard error 0x101: C:\\BIN\\HUP.COM."},
        {"W C:\\BIN\\NONE.EXE", 1, "WARNING: spawn() File not found: C:\\BIN\\NONE.EXE."},
        {"Z C:\\BIN\\TEXT.COM", 1, "WARNING: spawn() error 0x5: C:\\BIN\\TEXT.COM."},
        {"W C:\\BIN\\ARGS", 1, "WARNING: spawn() File not found: C:\\BIN\\ARGS."},
    };
    for (const auto& c : cases) {
        keys.boxes.clear();
        // The flag stays set after a case that stops, so it is cleared before the next.
        st.stop_f = 0;
        printing(c.command);
        EXPECT_EQ(c.stops, st.stop_f) << c.command;
        EXPECT_EQ(*c.box ? strings{c.box} : strings{}, keys.boxes) << c.command;
    }
    // The script wrote the number of its arguments and then each one: the two blanks between a and
    // b separate them once and give no empty argument.
    EXPECT_EQ("2|a|b|", read("BIN/ARGS.COM.out"));

    st.pak_trace = 1;
    keys.boxes.clear();
    docommand("WC:\\BIN\\ARGS.COM");
    docommand("WC:\\BIN\\NONE.EXE");
    // With tracing on, the result is shown even for W and comes before the warning. FF02 is the
    // failed start, its low byte 2 being the DOS error for a file not found.
    EXPECT_EQ((strings{"WARNING: PAK TRACE spawn() = 0x0001 up=exit low=spawn.",
                       "WARNING: PAK TRACE spawn() = 0xFF02 up=exit low=spawn.",
                       "WARNING: spawn() File not found: C:\\BIN\\NONE.EXE."}),
              keys.boxes);
}

TEST_F(Docommand, ASpawnedProgramFindsTheOutputClosedAndTheDirectoryIsKept) {
    st.spawn_f = 'n'; // locked, compared in upper case
    script("BIN/SEE.COM", "cat ../OUT.PRN > SEEN.TXT");
    std::filesystem::create_directories(root / "c/WORK");
    ASSERT_EQ(0, plat::dos_chdir("\\WORK"));
    set_outdev_name("C:\\OUT.PRN");
    prtopen();
    prtstr("before|");
    // The script reads ../OUT.PRN and writes SEEN.TXT without a path, so both work only if it
    // starts in \WORK, the current directory of the print program.
    docommand("W \\BIN\\SEE.COM");
    prtstr("after");
    prtclose();
    EXPECT_EQ("before|", read("WORK/SEEN.TXT"));
    EXPECT_EQ("before|after", read("OUT.PRN"));
    char cwd[64];
    ASSERT_EQ(0, plat::dos_get_cwd(0, cwd));
    // DOS gives the directory without drive or leading backslash, so \WORK reads as WORK.
    EXPECT_STREQ("WORK", cwd);
    EXPECT_EQ(strings{}, keys.boxes) << "taken and put back without a fault";
}

} // namespace
