// Printing through the DOS device map as the configuration sets it up: PRN sent to a print
// queue command gets every byte unchanged, and a printer mapped to kvtpdf becomes a PDF.
#include "pdf_support.h"
#include "platform/config.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/session.h"

namespace {

using namespace pdftest;

struct Printing : ::testing::Test {
    temp_folder t{"printing"};
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override {
        plat::reset_private_session();
        plat::reset_dos_files();
        plat::unmap_all_devices();
    }
    void TearDown() override {
        setenv("PATH", old_path.c_str(), 1);
        plat::reset_dos_files();
        plat::unmap_all_devices();
    }
    // Reads `lines` as a configuration beside the test folder and applies its device map.
    void configure(const std::string& lines) {
        fs::create_directories(t.path / "C");
        write_file(t.path / "qshel.cfg", "drive C C\n" + lines + "\n");
        plat::shell_config cfg;
        std::string error;
        ASSERT_TRUE(plat::read_config((t.path / "qshel.cfg").string(), cfg, error)) << error;
        plat::apply_config(cfg);
    }
    // Writes `data` to device `name` in pieces, as a print run does, and closes it.
    static void print(const char* name, const std::string& data) {
        int h = -1;
        ASSERT_EQ(0, plat::dos_open(name, plat::open_write, h));
        for (size_t at = 0; at < data.size(); at += 300) {
            size_t put = 0;
            const size_t n = std::min<size_t>(300, data.size() - at);
            ASSERT_EQ(0, plat::dos_write(h, data.data() + at, n, put));
            ASSERT_EQ(n, put);
        }
        ASSERT_EQ(0, plat::dos_close(h)); // the last close ends the input, waits for the command
    }
};

TEST_F(Printing, PrnToAPrintQueueGetsEveryByteUnchanged) {
    // A stand-in for CUPS' lp: copies its input and notes its arguments.
    const fs::path bin = t.path / "bin";
    fs::create_directories(bin);
    write_file(bin / "lp", "#!/bin/sh\necho \"$@\" > '" + (t.path / "args").string() +
                               "'\ncat > '" + (t.path / "printed").string() + "'\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
    configure("device PRN command lp -d QUEUE -o raw"); // as the README shows it

    std::string job;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) job += static_cast<char>(b); // NUL, Ctrl-Z, CR, LF, ...
    job += "\x1b@Page one\r\n\f";
    print("PRN", job);
    EXPECT_EQ(job, read_file(t.path / "printed"));
    EXPECT_EQ("-d QUEUE -o raw\n", read_file(t.path / "args"));
}

TEST_F(Printing, APrinterMappedToKvtpdfMakesAPdf) {
    const fs::path pdf = t.path / "job.pdf";
    configure("device LPT2 command " + bin("kvtpdf") + " --output \"" + pdf.string() + "\"");
    print("LPT2:", "\x1b@First page\r\n  indented\r\n\fSecond page\r\n\f");
    ASSERT_EQ(2, page_count(pdf));
    const auto pages = pdf_pages(pdf, 7.2);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"     First page", "       indented"},
                                                     {"     Second page"}}),
              pages);
}

} // namespace
