// Printing page 1: the rows a page printer and a continuous form get, the margins, the P
// command's indent, the stop key, and the printed bytes of a whole report compared with the
// golden files kept beside this test.
#include "print/page_commands.h"
#include "print/page_print.h"

#include "page_fixture.h"

#include <cstdlib>

namespace {

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Names the output PAGE.PRN, the same file that printed() removes before a run and reads back
// after it.
struct PagePrint : PageTest {
    void SetUp() override {
        PageTest::SetUp();
        set_outdev_name("PAGE.PRN");
    }
    // Runs a P command between opening and closing the output; answers the printed bytes.
    std::string printed(const char* command, int* result = nullptr) {
        // A test may print several times; removing the last output keeps its bytes out of the next
        // result.
        std::filesystem::remove(root / "c" / "PAGE.PRN");
        prtopen();
        int r = page_command(command);
        if (result) *result = r;
        prtclose();
        return host_file("PAGE.PRN");
    }
    // Splits at CR LF and keeps the remainder, so the count is the number of new lines plus one.
    // "a\r\nb" gives two elements, "a\r\n" gives "a" and "", and empty input gives a single "".
    static std::vector<std::string> lines(const std::string& bytes) {
        std::vector<std::string> out;
        size_t at = 0;
        for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
            out.push_back(bytes.substr(at, end - at));
        out.push_back(bytes.substr(at)); // what follows the last new line
        return out;
    }
};

TEST_F(PagePrint, ContinuousFormsGetEveryRowOfTheMap) {
    set_printer(2);
    set_value("A-1-1", "Q-1");
    set_value("D-1-4", "J. Appraiser");
    int n = 0;
    // The byte after P is the page number, here 1. The result is the number of rows, 77, while
    // lines() adds the empty remainder after the last new line and so answers 78.
    std::vector<std::string> rows = lines(printed("P\x01", &n));
    EXPECT_EQ(77, n);
    ASSERT_EQ(78u, rows.size()) << "77 rows, each ended by the new-line sequence";
    // A-1-1 starts in column 70 and D-1-4, on row 77, in column 22, hence 69 and 21 blanks in
    // front of them.
    EXPECT_EQ(std::string(69, ' ') + "Q-1", rows[0]);
    EXPECT_EQ(std::string(21, ' ') + "J. Appraiser", rows[76]);
    for (int r = 2; r <= 76; ++r) EXPECT_EQ("", rows[r - 1]) << r;
    EXPECT_EQ("", rows[77]);

    // Nothing filled in: still 77 empty rows, so that the next form lines up.
    set_value("A-1-1", "");
    set_value("D-1-4", "");
    EXPECT_EQ(repeated("\r\n", 77), printed("P\x01"));
}

TEST_F(PagePrint, APagePrinterStopsAtTheLastFilledRow) {
    set_printer(3);
    settings()[ls::print_option] = 0x20; // two lines of top margin
    set_value("A-1-1", "Q-1");
    // B-2-5 sits on row 42, the last filled row, so the rows below it are not printed and the
    // result is 42.
    set_value("B-2-5", "12");
    int n = 0;
    std::vector<std::string> rows = lines(printed("P\x01", &n));
    EXPECT_EQ(42, n);
    // 2 + 42 = 44 elements. A new line after row 42 would add an empty 45th.
    ASSERT_EQ(44u, rows.size()) << "two margin lines, 42 rows, no new line after the last";
    EXPECT_EQ("", rows[0]);
    EXPECT_EQ("", rows[1]);
    EXPECT_EQ(std::string(69, ' ') + "Q-1", rows[2]);
    // The field covers columns 72-82, eleven characters, and the number is set to the right: nine
    // blanks and two digits after 71 blanks of position.
    EXPECT_EQ(std::string(71, ' ') + "         12", rows[43]);

    // All values empty: nothing at all, not even the top margin.
    set_value("A-1-1", "");
    set_value("B-2-5", "");
    EXPECT_EQ("", printed("P\x01", &n));
    // An empty page answers 1 though it prints nothing; 0 is the result for a page that has no
    // map.
    EXPECT_EQ(1, n);
}

TEST_F(PagePrint, LeftMarginsAddUp) {
    set_value("A-1-1", "Q-1");
    set_value("A-1-2", "Borrower");
    // The order of the cases matters: the third repeats the first right after the indented one,
    // and would show five blanks if the indent outlived its page. In the fifth, 0x13 gives one top
    // line from the high four bits and 3 blanks from the low four, which with the printer's 2 make
    // 5.
    struct Case {
        int printer_margin;
        uint8_t print_option;
        const char* command;
        int blanks;
    } cases[] = {
        {0, 0x00, "P\x01", 0},
        {0, 0x00, "P\x01\x05", 5}, // the P command's indent
        {0, 0x00, "P\x01", 0},     // ... for its own page only
        {2, 0x00, "P\x01\x05", 7},
        {2, 0x13, "P\x01", 5},  // the low four bits of the print option byte
        {-4, 0x00, "P\x01", 0}, // a negative margin is none
    };
    for (const auto& c : cases) {
        set_printer(3, c.printer_margin);
        settings()[ls::print_option] = c.print_option;
        std::vector<std::string> rows = lines(printed(c.command));
        size_t margin_lines = c.print_option >> 4;
        // The last filled field, A-1-2, is on row 4, so four rows follow the top margin lines.
        ASSERT_EQ(4u + margin_lines, rows.size()) << c.blanks;
        if (margin_lines) {
            EXPECT_EQ("", rows[0]) << "top margin: no left margin";
        }
        std::string pad(static_cast<size_t>(c.blanks), ' ');
        EXPECT_EQ(pad + std::string(69, ' ') + "Q-1", rows[margin_lines]) << c.blanks;
        // Row 2 has no value, yet it consists of the margin blanks and is not an empty string.
        EXPECT_EQ(pad, rows[margin_lines + 1]) << "empty rows get the margin too";
        EXPECT_EQ(pad + std::string(11, ' ') + "Borrower", rows[margin_lines + 3]);
    }
}

// Kept outside the test so that the hook, a lambda that captures nothing, can reach it. The count
// lives on between tests, so it must be set to 0 before use.
int& stop_calls() {
    static int n = 0;
    return n;
}

TEST_F(PagePrint, TheStopKeyIsCheckedBeforeEveryRow) {
    set_printer(2);
    set_value("A-1-1", "Q-1");
    stop_calls() = 0;
    // The first three checks let rows 1 to 3 through; the fourth answers 27, which ends the page
    // before row 4 and becomes the command's result.
    print_hooks().stop_key = [] { return ++stop_calls() == 4 ? 27 : 0; };
    int n = 0;
    std::vector<std::string> rows = lines(printed("P\x01", &n));
    EXPECT_EQ(27, n) << "the stop key's result";
    EXPECT_EQ(4, stop_calls());
    // Three new lines and the empty remainder after them make four elements.
    EXPECT_EQ(4u, rows.size()) << "three rows printed";
}

TEST_F(PagePrint, UndefinedPagesPrintNothing) {
    set_printer(2);
    // Page 2 with an indent of 5, a command without a page byte, and page 21 (0x15).
    for (const char* command : {"P\x02\x05", "P", "P\x15"}) {
        std::string box;
        // The box is on the screen only until Enter closes it, so its row is copied just before
        // the key is read.
        bios.before_read = [&] { box = row(11); };
        bios.keys = {enter_key};
        int n = -1;
        EXPECT_EQ("", printed(command, &n));
        EXPECT_EQ(0, n);
        EXPECT_NE(std::string::npos, box.find("mappage() page[")) << box;
    }
    // The first command carried an indent of 5; it must not stay behind for the next page that
    // does print.
    EXPECT_EQ(0, page_engine().extra_margin);
}

// A report of the test's own, every field of page 1 filled: the bytes a page printer and a
// continuous-form printer get, with their start and end sequences, against the golden files.
// KVT_UPDATE_GOLDEN=1 writes the files instead.
struct GoldenPage : PagePrint {
    // The long texts run over into continuation lines, and in each pair of one-column boxes one
    // gets the X while the other stays empty. Any change to a value changes the printed bytes, so
    // the golden files must then be written anew.
    void fill_report() {
        set_value("A-1-1", "QMD-93-0417");
        set_value("A-1-2", "Robert and Anne Whitcombe");
        set_value("A-1-3", "Second Federal Savings");
        set_value("A-1-4", "1187 Larchmont Drive");
        set_value("A-1-5", "Upper Arlington");
        set_value("A-1-6", "OH");
        set_value("B-1-1", "Drywall hung and taped on both floors; kitchen cabinets set but "
                           "not trimmed. Second-floor bath tiled, fixtures not yet installed. "
                           "Interior paint pending.");
        set_value("B-1-2", "4250");
        set_value("B-1-3", "Vinyl siding complete on three sides; rear elevation wrapped only.");
        set_value("B-1-4", "1800");
        set_value("B-2-1", "Final grade not done; driveway base stone in, not paved.");
        set_value("B-2-2", "3K");
        set_value("B-2-3", "Range and dishwasher on site, not connected.");
        set_value("B-2-4", "650");
        set_value("B-2-5", "9700");
        set_value("C-1-1", "X");
        set_value("C-1-3", "Heating, plumbing and electrical rough-in passed inspection on "
                           "3/2/93.");
        set_value("C-1-4", "X");
        set_value("C-1-6", "Workmanship is typical of the builder's other houses in the "
                           "subdivision.");
        set_value("C-2-2", "X");
        set_value("C-2-3", "Market stable; no new listings in the subdivision since the "
                           "original appraisal.");
        set_value("C-2-5", "X");
        set_value("C-2-6", "None observed.");
        set_value("C-2-7", "0");
        set_value("D-1-1", "X");
        set_value("D-1-3", "January 12, 1993");
        set_value("D-1-4", "Margaret L. Ostrander, SRA");
        set_value("D-1-6", "04/17/93");
    }
    // The start and end sequences have to go out while the output is open, around the page, and
    // the file is read only after closing.
    std::string print_report() {
        std::filesystem::remove(root / "c" / "PAGE.PRN");
        prtopen();
        printer_start();
        page_command("P\x01");
        printer_end();
        prtclose();
        return host_file("PAGE.PRN");
    }
    void compare_with(const char* name, const std::string& bytes) {
        std::string path = std::string(KVT_SOURCE_DIR) + "/tests/print/golden/" + name;
        // Only the presence of the variable counts, not its value. In this mode the file is
        // replaced and nothing is compared, so the test passes whatever was printed.
        if (std::getenv("KVT_UPDATE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << bytes;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        // The assertion leaves this helper only, which is enough because the comparison is the
        // last thing each test does.
        ASSERT_TRUE(in.good()) << path;
        std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (golden == bytes) return;
        std::vector<std::string> want = lines(golden), got = lines(bytes);
        for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
            std::string w = i < want.size() ? want[i] : "<none>";
            std::string g = i < got.size() ? got[i] : "<none>";
            EXPECT_EQ(w, g) << name << " line " << i + 1;
        }
        EXPECT_EQ(golden.size(), bytes.size()) << name;
    }
};

TEST_F(GoldenPage, PagePrinter) {
    fill_report();
    set_printer(3, 0, "PAGE.PRN", "C\r\n");
    // The literal is split because a \x escape takes every hex digit that follows: "\x1bE" would
    // be read as the one value 0x1BE.
    printer_config().pt.pt_cmd[0] = "C\x1b"
                                    "E";
    printer_config().pt.pt_cmd[1] = "C\x0c";
    compare_with("page1_page_printer.prn", print_report());
}

TEST_F(GoldenPage, ContinuousForms) {
    fill_report();
    // The second argument is the printer's left margin, so this output is shifted by four blanks,
    // unlike the page printer's.
    set_printer(2, 4, "PAGE.PRN", "C\r\n");
    printer_config().pt.pt_cmd[0] = "C\x1b@";
    printer_config().pt.pt_cmd[1] = "C\x0c";
    settings()[ls::print_option] = 0x20; // two lines of top margin
    compare_with("page1_continuous.prn", print_report());
}

} // namespace
