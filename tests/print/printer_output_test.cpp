// The output channel: devices as handles and every other name as a file appended to, the
// start and end sequences, queuing that opens and writes nothing, a resumed run reopening its
// output, and every failure with its message.
#include "page_fixture.h"

#include "print/critical_error.h"
#include "print/messages.h"
#include <csignal>
#include <sys/resource.h>

namespace {

struct PrinterOutput : PageTest {
    void SetUp() override {
        PageTest::SetUp();
        set_printer(2, 0, "PRN");
        plat::map_device("PRN", plat::device_kind::file, (root / "printer.txt").string());
    }
    std::string printer_file() {
        std::ifstream in(root / "printer.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write_all_kinds() {
        prtstr("text ");
        prt_fwrite("block\0x", 6); // the count, not the NUL, ends a block
        prtchr('!');
    }
};

TEST_F(PrinterOutput, DeviceNamesAreHandles) {
    for (const char* name : {"CON", "prn", "Lpt1", "LPT2", "lpt3", "AUX", "com1", "COM2"})
        EXPECT_TRUE(output_device_name(name)) << name;
    for (const char* name : {"LPT4", "PRN.TXT", "C:\\PRN", "PRN:", "NUL", "", "PRNX", "PR"})
        EXPECT_FALSE(output_device_name(name)) << name;
}

TEST_F(PrinterOutput, TheDeviceIsOpenedAsAHandleAndAppendedTo) {
    for (int run = 1; run <= 2; ++run) {
        prtopen();
        EXPECT_EQ('H', output_channel().output_f);
        EXPECT_EQ(1, output_channel().out_open);
        printer_start();
        write_all_kinds();
        printer_end();
        prtclose();
        EXPECT_EQ(0, output_channel().out_open);
    }
    std::string one = std::string("<start>text block") + '\0' + "!<end>";
    EXPECT_EQ(one + one, printer_file());
    EXPECT_FALSE(std::filesystem::exists(root / "c" / "PRN"));
}

TEST_F(PrinterOutput, AnOutputFileIsAStreamAppendedTo) {
    std::ofstream(root / "c" / "OUT.TXT", std::ios::binary) << "before|";
    set_outdev_name("out.txt");
    prtopen();
    EXPECT_EQ('S', output_channel().output_f);
    write_all_kinds();
    prtclose();
    set_outdev_name("prn"); // the D line "D prn:" once its colon is dropped
    prtopen();
    EXPECT_EQ('H', output_channel().output_f);
    prtstr("device");
    prtclose();
    EXPECT_EQ(std::string("before|text block") + '\0' + "!", host_file("OUT.TXT"));
    EXPECT_EQ("device", printer_file());

    // An output name is cut to 126 characters.
    set_outdev_name(std::string(200, 'A').c_str());
    EXPECT_EQ(std::string(126, 'A'), output_channel().outdev_name);
}

TEST_F(PrinterOutput, QueuingOpensAndWritesNothing) {
    for (char q : {'N', 'n'}) {
        st.queue_f = q;
        set_outdev_name("QUEUED.TXT");
        prtopen();
        EXPECT_EQ(0, output_channel().out_open);
        printer_start();
        write_all_kinds();
        printer_end();
        prtclose();
    }
    EXPECT_FALSE(std::filesystem::exists(root / "c" / "QUEUED.TXT"));
    EXPECT_EQ("", printer_file());
}

std::string& hook_log() {
    static std::string log;
    return log;
}

TEST_F(PrinterOutput, AResumedRunReopensTheSameOutput) {
    hook_log().clear();
    set_outdev_name("RUN.TXT");
    prtopen();
    printer_start();
    prtstr("page 1|");
    prtclose(); // the run chains out here; a new process resumes it

    reset_output_channel();
    st.resume_f = 1;
    st.dev_block = 3;
    st.dev_com = 1;
    print_hooks().restore_output_name = [] {
        hook_log() += "name ";
        set_outdev_name("RUN.TXT");
    };
    print_hooks().redraw_device_line = [] { hook_log() += "redraw "; };
    print_hooks().stateline_function = [] { return 'J'; };
    prtopen();
    printer_start(); // not again on a resumed run
    prtstr("page 2|");
    printer_end();
    prtclose();
    EXPECT_EQ("<start>page 1|page 2|<end>", host_file("RUN.TXT"));
    EXPECT_EQ("name redraw ", hook_log());

    // A queue run that resumes sends the start sequence; without a D command in force the
    // printer's device is used and the name is not restored.
    hook_log().clear();
    st.dev_block = 255;
    set_outdev_name("");
    print_hooks().stateline_function = [] { return 'q'; };
    prtopen();
    printer_start();
    prtclose();
    EXPECT_EQ("<start>", printer_file());
    EXPECT_EQ("", hook_log());
}

TEST_F(PrinterOutput, PrinterSequencesGoThroughDocommand) {
    printer_config().pt.pt_cmd[3] = "S echo";
    prtopen();
    printer_sequence(3); // without docommand only C lines reach the output
    printer_sequence(0);
    hook_log().clear();
    print_hooks().docommand = [](const char* c) { hook_log() += std::string(c) + "|"; };
    printer_sequence(3);
    printer_start();
    printer_end();
    printer_sequence(11);
    printer_sequence(-1);
    prtclose();
    EXPECT_EQ("<start>", printer_file());
    EXPECT_EQ("S echo|C<start>|C<end>|", hook_log());
}

struct PrinterOutputFaults : PrinterOutput {
    void expect_fatal(const std::function<void()>& run, const std::string& message) {
        dump_before_read();
        bios.keys = {enter_key};
        EXPECT_EXIT(
            {
                run();
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "")
            << message;
        EXPECT_EQ("ERROR: " + message + ".", error_row());
    }
    // Room for the screen that the dying child saves, and not much more.
    static constexpr rlim_t room = 6000;
    // In a dying child: files cannot grow past `bytes`, as on a full disk.
    static void disk_full_after(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
};

TEST_F(PrinterOutputFaults, OpenWriteAndCloseFailuresEndTheProgram) {
    expect_fatal(
        [] {
            set_outdev_name("C:\\NO\\SUCH\\OUT.TXT");
            prtopen();
        },
        "prtopen() fopen error");
    expect_fatal(
        [] {
            plat::map_device_command("PRN", {"/no/such/print/queue"}); // the printer is missing
            prtopen();
        },
        "prtopen() open error");
    expect_fatal(
        [&] {
            set_outdev_name("SMALL.TXT");
            prtopen();
            disk_full_after(room);
            prtstr(std::string(room - 10, '-').c_str()); // fills the disk
            prtstr("buffered until the close");
            prtclose();
        },
        "prtclose() fclose error");
    expect_fatal(
        [&] {
            set_outdev_name("SMALL.TXT");
            prtopen();
            disk_full_after(room);
            std::string page(2 * output_buffer_size, 'x');
            prt_fwrite(page.data(), page.size());
        },
        "prt_fwrite() fwrite write error");
    expect_fatal(
        [&] {
            set_outdev_name("SMALL.TXT");
            prtopen();
            disk_full_after(room);
            for (size_t i = 0; i < 2 * output_buffer_size; ++i) prtchr('x');
        },
        "prtchr() fputc write error");
    expect_fatal([] { prtstr("not open"); }, "prtstr() write error");
    expect_fatal([] { prt_fwrite("not open", 8); }, "prt_fwrite() write error");
}

TEST_F(PrinterOutputFaults, WhatWasPrintedBeforeAFatalErrorReachesTheFile) {
    expect_fatal(
        [] {
            set_outdev_name("KEPT.TXT");
            prtopen();
            prtstr("page 1");
            error("stopped");
        },
        "stopped");
    EXPECT_EQ("page 1", host_file("KEPT.TXT"));
}

TEST_F(PrinterOutputFaults, AFailingDeviceGoesToTheCriticalErrorScreen) {
    plat::map_device("PRN", plat::device_kind::file, "/dev/full");
    // Not installed: the write fails at once.
    expect_fatal(
        [] {
            prtopen();
            prtstr("x");
        },
        "prtstr() write error");

    // Installed: the panel, R retries (the panel again), F lets the write fail. Each time the
    // program waits for a key, the device row of the screen is logged.
    std::string log_path = dump_path + ".log";
    bios.before_read = [log_path] {
        std::ofstream(log_path, std::ios::app) << row(7) << "|" << row(11) << "\n";
    };
    bios.keys = {'R', 'F', enter_key};
    EXPECT_EXIT(
        {
            install_critical_error_screen();
            prtopen();
            prt_fwrite("page", 4);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(log_path);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    std::remove(log_path.c_str());
    ASSERT_EQ(3u, rows.size());
    EXPECT_NE(std::string::npos, rows[0].find("PRN"));
    EXPECT_NE(std::string::npos, rows[1].find("PRN"));
    EXPECT_NE(std::string::npos, rows[2].find("ERROR: prt_fwrite() write error."))
        << rows[0] << "\n"
        << rows[1] << "\n"
        << rows[2];
}

TEST_F(PrinterOutputFaults, ACtrlZInAShortBlockIsAWarningWithTheDiagnosticKeys) {
    plat::map_device("PRN", plat::device_kind::file, "/dev/full");
    st.diag_keys = 1;
    prtopen();
    std::string box;
    bios.before_read = [&] { box = row(11); };
    bios.keys = {enter_key};
    prt_fwrite("ab\x1a"
               "cd",
               5);
    EXPECT_NE(std::string::npos,
              box.find("WARNING: prt_fwrite() write error due to CTRL-Z in data."))
        << box;
    reset_output_channel();
}

} // namespace
