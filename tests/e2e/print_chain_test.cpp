// The print program chaining out through qshel: a PAK's O command leaves a stand-in program
// as the shell's next command and ends; the return command it wrote starts the print
// program again with a J stateline, which goes on after the O command with the same output
// file and finishes the run, and the print program then hands back to the data-entry
// program. A missing program is reported by the shell and the run resumes all the same. The
// demo's package E reaches kvtpdf so, and the form comes out as a PDF file.
#include "e2e_support.h"

namespace {

using e2e::demo_setup;
namespace fs = std::filesystem;

const char* const chain_pak = "V 071387\n"
                              "T Chain out\n"
                              "T Only\n"
                              "N 1 1 0 0 0\n"
                              "D &DATPATH&OUT.PRN\n"
                              "C \"before \"\n"
                              "O &MASPATH&%s &FILE& one\n"
                              "C \"after\"\n"
                              "E &MASPATH&DONE.LOG finished &FILE&\n"
                              "*\n";

std::string pak_for(const std::string& program) {
    char text[512];
    std::snprintf(text, sizeof text, chain_pak, program.c_str());
    return text;
}

TEST(PrintChain, AnOCommandChainsOutAndTheRunResumesAfterIt) {
    struct chain_case {
        const char* program;
        // The shell's message waits for a key (a snapshot pending keeps the key from the
        // stop key of the run before it).
        const char* keys_before_menu;
        bool runs;
    };
    for (const chain_case& c : {chain_case{"STANDIN.EXE", "", true},
                                chain_case{"NOSUCH.EXE", "@snap message Space ", false}}) {
        SCOPED_TRACE(c.program);
        demo_setup demo(std::string("print_chain_") + c.program);
        fs::path kvt = demo.root / "C/KVT";
        e2e::write_file(kvt / "PAK/KVT-A.PAK", pak_for(c.program));
        // The stand-in notes its arguments and what the output file held while it ran, and
        // leaves no next command, as a program that knows nothing of the shell does.
        e2e::write_file(kvt / "STANDIN.EXE", "#!/bin/sh\nprintf '%s\\n' \"$*\" > STANDIN.TXT\n"
                                             "cat DATA/OUT.PRN >> STANDIN.TXT\n");
        fs::permissions(kvt / "STANDIN.EXE", fs::perms::owner_all);
        demo.append_config("test-return-command C:\\KVT\\KVT.EXE SAMPLE.KVT");

        const std::string stateline =
            "C~A1~0101NF1F01TN0000FFFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4";
        const std::string script = std::string(c.keys_before_menu) +
                                   "@snap menu Esc @snap stop Enter @snap back F1 F3 Esc";
        ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\PKVT.EXE SAMPLE.KVT " + stateline));

        if (c.runs) {
            EXPECT_EQ("SAMPLE one\nbefore ", e2e::read_file(kvt / "STANDIN.TXT"))
                << "the output was closed, its bytes written, before the program ran";
        } else {
            EXPECT_EQ("Bad command or file name: C:\\KVT\\NOSUCH.EXE", demo.row("message", 24));
        }
        // The resumed run named the same output file again and went on after the O command.
        EXPECT_EQ("before after", e2e::read_file(kvt / "DATA/OUT.PRN"))
            << "the demo's first printer has no end sequence";
        EXPECT_EQ("finished SAMPLE\r\n", e2e::read_file(kvt / "DONE.LOG"));
        EXPECT_EQ(0u, demo.row("menu", 0).find(std::string(23, ' ') +
                                               "*** MAIN PRINT-MENU [KVT Form] ***"));
        // Leaving the print menu handed back the return command of the first process.
        EXPECT_EQ(std::string(31, ' ') + "REINSPECTION FORM", demo.row("back", 0));
        EXPECT_FALSE(fs::exists(kvt / "DATA/SAMPLE.KVS")) << "the print data file is deleted";
    }
}

TEST(PrintChain, TheDemosPackageEWritesTheFormAsAPdfFile) {
    demo_setup demo("print_chain_pdf");
    // kvtpdf writes to ~/KVT-PDF: a home of the test's own.
    const char* old_home = std::getenv("HOME");
    std::string saved = old_home ? old_home : "";
    setenv("HOME", demo.base.c_str(), 1);
    int rc = demo.run_keys("\"E\" \"1\" @snap menu Esc @snap stop Enter",
                           "C:\\KVT\\PKVT.EXE SAMPLE.KVT");
    if (old_home)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    ASSERT_EQ(0, rc) << demo.output();
    EXPECT_EQ("%PDF", e2e::read_file(demo.base / "KVT-PDF/SAMPLE.pdf").substr(0, 4));
    EXPECT_NE(std::string::npos, demo.row("menu", 8).find("  E The form as a PDF file (kvtpdf)"))
        << "back in the print menu after kvtpdf";
}

} // namespace
