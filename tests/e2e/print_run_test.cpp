// The print program through qshel: a PAK of the test's own run with the PAK trace on, whose
// labels, jumps, loops and tests run in the order the trace shows, with the replaced texts
// of its commands; and a queue file whose pending reports print and whose marks are cleared.
#include "e2e_support.h"

namespace {

using e2e::demo_setup;
namespace fs = std::filesystem;

// "@snap b1 Enter @snap b2 Enter ...": each box is closed after its snapshot, and no key is
// waiting while a snapshot is pending, so the stop key between commands takes none.
std::string enter_each(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "@snap b" + std::to_string(i) + " Enter ";
    return s;
}

// The first text row of the box in each snapshot b1, b2, ... (columns 6 to 73, inside the
// frame of the box over columns 5 to 74).
std::vector<std::string> box_rows(const demo_setup& demo, int n) {
    std::vector<std::string> rows;
    for (int i = 1; i <= n && demo.has_snapshot("b" + std::to_string(i)); ++i) {
        std::string r = demo.row("b" + std::to_string(i), 11);
        std::vector<std::string> cells; // one UTF-8 glyph per cell
        for (size_t at = 0; at < r.size();) {
            unsigned char ch = static_cast<unsigned char>(r[at]);
            size_t len = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
            cells.push_back(r.substr(at, len));
            at += len;
        }
        if (cells.size() < 75 || cells[5] != "\xE2\x94\x82") continue; // no box frame
        std::string t;
        for (size_t c = 6; c <= 73; ++c) t += cells[c];
        while (!t.empty() && t.back() == ' ') t.pop_back();
        rows.push_back(t);
    }
    return rows;
}

// The rows that begin with `lead`, the lead cut off.
std::vector<std::string> with_lead(const std::vector<std::string>& rows, const std::string& lead) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        if (r.compare(0, lead.size(), lead) == 0) out.push_back(r.substr(lead.size()));
    return out;
}

const char* const trace_pak = "V 071387\n"
                              "T Trace run\n"
                              "T First\n"
                              "N 1 1 0 0 0\n"
                              ": START\n"
                              "E &MASPATH&LOG.TXT copy\n"
                              ": LAGAIN\n"
                              "D &DATPATH&OUT.PRN:\n"
                              "L AGAIN\n"
                              "I \"Y\" \"&DATPATH&&FILE&.KVS\" \"HAVE\"\n"
                              "E never\n"
                              "*\n"
                              "T Second\n"
                              "N 1 1 0 0 0\n"
                              ": HAVE\n"
                              "J \"N\" \"&FILE&\" \"==\" \"sample\" \"SAME\"\n"
                              "{ never\n"
                              ": SAME\n"
                              "{ prog.exe &FILE&\n"
                              "*\n";

TEST(PrintRun, APakRunsInTheOrderItsTraceShows) {
    demo_setup demo("print_trace");
    e2e::write_file(demo.root / "C/KVT/PAK/KVT-A.PAK", trace_pak);
    // Function C, keys A2 (two copies), diagnostic keys off, PAK trace on.
    const std::string stateline =
        "C~A2~0101NF1F01TN0000FFFF~1~130~F000100~FT~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4";
    ASSERT_EQ(0, demo.run_keys(enter_each(80), "C:\\KVT\\PKVT.EXE SAMPLE.KVT " + stateline));

    std::vector<std::string> rows = box_rows(demo, 80);
    // Block and command of every command run, per copy: the L loop goes back once to
    // :LAGAIN (two copies), I finds the report and jumps into block 1, J compares in upper
    // case and jumps to :SAME. (The file I looks for is the print data file, there while
    // the report prints.)
    std::vector<std::string> one_copy = {
        "0 0 >:START", "0 1 >E&MASPATH&LOG.TXT copy", "0 2 >:LAGAIN", "0 3 >D&DATPATH&OUT.PRN",
        "0 4 >LAGAIN", "0 3 >D&DATPATH&OUT.PRN",      "0 4 >LAGAIN"};
    std::vector<std::string> expected = one_copy;
    expected.push_back("0 5 >IY");
    expected.push_back("1 1 >JN");
    expected.push_back("1 4 >{prog.exe &FILE&.");
    std::vector<std::string> trace = with_lead(rows, "WARNING: PAK TRACE ");
    for (auto& t : trace) {
        // The byte DEL that joins the strings of I and J shows as a house; cut there.
        size_t del = t.find("\xE2\x8C\x82");
        if (del != std::string::npos) t = t.substr(0, del);
        if (t.back() == '.' && t.find("prog") == std::string::npos) t.pop_back();
    }
    std::vector<std::string> both = expected;
    both.insert(both.end(), expected.begin(), expected.end());
    EXPECT_EQ(both, trace);

    std::vector<std::string> replaced = with_lead(rows, "WARNING: --REPLACED >");
    std::vector<std::string> first = {
        "EC:\\KVT\\LOG.TXT copy.",
        "DC:\\KVT\\DATA\\OUT.PRN.",
        "DC:\\KVT\\DATA\\OUT.PRN.",
        "IY\xE2\x8C\x82"
        "C:\\KVT\\DATA\\SAMPLE.KVS\xE2\x8C\x82HAVE.",
        "JN\xE2\x8C\x82SAMPLE\xE2\x8C\x82==\xE2\x8C\x82sample\xE2\x8C\x82SAME.",
        "{prog.exe SAMPLE."};
    ASSERT_EQ(12u, replaced.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], replaced[i]) << i;
        EXPECT_EQ(first[i], replaced[i + 6]) << i;
    }
    // The commands the interpreter hands on get their replaced texts.
    EXPECT_EQ((std::vector<std::string>{"prog.exe SAMPLE.", "prog.exe SAMPLE."}),
              with_lead(rows, "INFORMATIONAL: "));
    EXPECT_EQ("copy\r\ncopy\r\n", e2e::read_file(demo.root / "C/KVT/LOG.TXT"));
    EXPECT_EQ("Loading Previous Program...", demo.row("final", 23));
    EXPECT_FALSE(fs::exists(demo.root / "C/KVT/DATA/SAMPLE.KVS")) << "deleted at the end";
}

TEST(PrintRun, AJStatelineResumesTheRunAndHandsBackItsReturnCommand) {
    demo_setup demo("print_resume");
    e2e::write_file(demo.root / "C/KVT/PAK/KVT-A.PAK",
                    "V 071387\nT Resume\nT b0\nN 1 1 0 0 0\n{ first\n{ second\n*\n"
                    "T b1\nN 1 1 0 0 0\n{ third\n*\n");
    // Chained out at block 0, command 0, with one more pass over block 0 to go.
    const std::string stateline =
        "J~A1~0101NF1F01TN0000FFFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4";
    const std::string script =
        enter_each(4) + "@snap menu Esc @snap stop Enter @snap resumed F1 F3 Esc";
    ASSERT_EQ(0, demo.run_keys(script, "C:\\KVT\\PKVT.EXE SAMPLE.KVT " + stateline +
                                           " C:\\KVT\\KVT.EXE SAMPLE.KVT"));
    EXPECT_EQ((std::vector<std::string>{"second.", "first.", "second.", "third."}),
              with_lead(box_rows(demo, 4), "INFORMATIONAL: "));
    EXPECT_EQ(
        0u, demo.row("menu", 0).find(std::string(23, ' ') + "*** MAIN PRINT-MENU [KVT Form] ***"));
    // The return command of arguments 3 and 4 (the shell had none) started the data-entry
    // program again, on the report's main menu.
    EXPECT_EQ(std::string(31, ' ') + "REINSPECTION FORM", demo.row("resumed", 0));
}

TEST(PrintRun, AQueueFilePrintsItsPendingReportsAndClearsTheMarks) {
    demo_setup demo("print_queue");
    fs::path data = demo.root / "C/KVT/DATA";
    fs::copy_file(data / "SAMPLE.KVT", data / "SECOND.KVT");
    e2e::write_file(demo.root / "C/KVT/PAK/KVT-A.PAK",
                    "V 071387\nT Queue test\nT Only\nN 1 1 0 0 0\nE &FILE&\n*\n");
    e2e::write_file(data / "LIST.Q", "NONE.KVT\nSAMPLE.KVT\n\xD3"
                                     "ECOND.KVT\nSECOND.KVT\n");
    demo.append_config("env PRINT_KRB 1");
    // The first report printed takes the command line's stateline (two copies), the next
    // the default one (one copy).
    const std::string two_copies =
        "F~A2~0101NF1F01TN0000FFFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4";
    ASSERT_EQ(0, demo.run_keys(enter_each(50), "C:\\KVT\\PKVT.EXE LIST.Q " + two_copies));
    std::vector<std::string> printed = with_lead(box_rows(demo, 50), "WARNING: --REPLACED >E");
    EXPECT_EQ((std::vector<std::string>{"SAMPLE.", "SAMPLE.", "SECOND."}), printed)
        << "the missing report and the done line are not printed";
    EXPECT_EQ("NONE.KVT\nSAMPLE.KVT\nSECOND.KVT\nSECOND.KVT\n", e2e::read_file(data / "LIST.Q"));
    EXPECT_FALSE(fs::exists(data / "SAMPLE.KVS")) << "the print data file is deleted";
}

} // namespace
