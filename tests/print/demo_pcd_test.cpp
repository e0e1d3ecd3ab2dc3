// The demo's printer-code file, read by the print program's own reader, and a page printed to
// the file its first printer names.
#include "common/paths.h"
#include "page_fixture.h"
#include "print/page_commands.h"

namespace {

// Gives each test a copy of the demo's printer file on its own drive C and points the PAK path of
// the settings at it. The tests can then use the reader's usual way of finding the file.
struct DemoPrinters : PageTest {
    void SetUp() override {
        PageTest::SetUp();
        std::filesystem::create_directories(root / "c" / "KVT" / "PAK");
        std::filesystem::copy_file(std::filesystem::path(KVT_SOURCE_DIR) / "demo" / "C" / "KVT" /
                                       "PAK" / "qorv.pcd",
                                   root / "c" / "KVT" / "PAK" / "qorv.pcd");
        // The entry is found by its index in a table of fixed-size records, with the drive at its
        // start and the directory at location_dir.
        char* entry =
            reinterpret_cast<char*>(settings() + ls::location + ls::location_size * PAKPATH);
        std::memcpy(entry, "C:", 2);
        // Copies just the nine characters of the path, without an ending zero.
        std::memcpy(entry + ls::location_dir, "\\KVT\\PAK\\", 9);
    }
};

TEST_F(DemoPrinters, TheReaderTakesTheDemoFile) {
    p_init_pcd();
    const printer_config_state& c = printer_config();
    ASSERT_EQ(4, c.printer_count);
    EXPECT_EQ("Plain text file C:\\KVT\\REPORT.PRN", c.pconfig[0].name);
    EXPECT_EQ("C:\\KVT\\REPORT.PRN", c.pconfig[0].device);
    EXPECT_EQ(device_file, c.pconfig[0].device_kind);
    EXPECT_EQ("PRN:", c.pconfig[1].device);
    EXPECT_EQ(device_printer, c.pconfig[1].device_kind);
    EXPECT_EQ(1, c.pconfig[1].feed);
    EXPECT_EQ(device_page_printer, c.pconfig[2].device_kind);
    EXPECT_EQ("PDF file", c.pconfig[3].name);
    EXPECT_EQ("LPT2:", c.pconfig[3].device);
    EXPECT_EQ(4u, c.device_kind_names.size());
    EXPECT_EQ((std::vector<std::string>{"Single sheets", "Tractor feed"}), c.feed_names);
    EXPECT_EQ((std::vector<std::string>{"Plain paper"}), c.paper_names);
    EXPECT_EQ('F', st.stage_f);
    EXPECT_EQ('1', st.copies_default);
    EXPECT_EQ('F', st.queue_f);
    EXPECT_EQ('N', st.order_f);

    // Some literals are split after the escape code because E and 0 are hex digits and would
    // otherwise be read as part of the number.
    struct Printer {
        const char* device;
        const char* start;
        const char* end;
        int kind;
        int margin;
    } printers[] = {
        {"C:\\KVT\\REPORT.PRN", "C", "C", 3, 0},
        {"PRN", "C\x1b@", "C", 2, 2},
        {"PRN",
         "C\x1b"
         "E",
         "C\x1b"
         "E",
         3, 0},
        {"LPT2",
         "C\x1b@\x1bM\x1b"
         "0",
         "C", 3, 0},
    };
    // Printers count from 1 while the array counts from 0. Each loadpt refills the same table, so
    // it is checked before the next one is loaded.
    for (int n = 1; n <= 4; ++n) {
        const Printer& p = printers[n - 1];
        EXPECT_EQ(n, loadpt(n));
        const printer_table& pt = c.pt;
        // The loaded name has lost the colon that the configuration keeps: PRN: becomes PRN and
        // LPT2: becomes LPT2, while the colon of the drive stays.
        EXPECT_EQ(p.device, pt.pt_device) << n;
        EXPECT_EQ(p.start, pt.pt_cmd[0]) << n;
        EXPECT_EQ(p.end, pt.pt_cmd[1]) << n;
        EXPECT_EQ("C\r\n", pt.pt_cmd[5]) << n;
        EXPECT_EQ('X', pt.pt_num[0]) << n;
        EXPECT_EQ(p.margin, pt.pt_num[1]) << n;
        EXPECT_EQ(p.kind, pt.pt_num[2]) << n;
        EXPECT_EQ("C", pt.pt_cmd[8]) << "no page order of its own";
    }
}

TEST_F(DemoPrinters, ThePlainTextPrinterWritesItsFile) {
    p_init_pcd();
    loadpt(printer_config().pconfig[0].table);
    set_value("A-1-1", "QMD-1");
    set_value("D-1-6", "04/17/93");
    // The second run opens the file afresh, so it shows whether opening adds to the file or
    // empties it.
    for (int run = 0; run < 2; ++run) {
        prtopen();
        printer_start();
        page_command("P\x01");
        printer_end();
        prtclose();
    }
    // A page printer: rows 1 to 77, no new line after the last; the end sequence sends
    // nothing (the packages end their pages with a form feed).
    std::string one = std::string(69, ' ') + "QMD-1\r\n";
    // Row 1 has its line end already; 75 empty rows bring the text to row 77, where the date
    // follows.
    for (int r = 2; r < 77; ++r) one += "\r\n";
    one += std::string(68, ' ') + "04/17/93";
    EXPECT_EQ(one + one, host_file("KVT/REPORT.PRN")) << "each run is appended";
}

} // namespace
