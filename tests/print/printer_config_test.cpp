// Printer configuration: a small printer-code file read into the printer entries, defaults,
// name lists and printer table; every file fault with its message and line; the choice of
// printer by paper.
#include "print/printer_config.h"

#include "common/paths.h"
#include "platform/dos_files.h"
#include "platform/launcher.h"
#include "print/pak_table.h"
#include "print/print_hooks.h"
#include "print/print_state.h"
#include "print_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The one key queued for a child that is expected to die. The error box waits for a key before the
// program exits, so a fatal test has to supply it.
constexpr uint16_t enter = 0x1C0D;

// Lines 1-14: comment, version, five entries, "*", five defaults, "*".
const char* const head = "; printer codes\n"
                         "V 110787\n"
                         "N 1 0 0 2\n"
                         "N 2 1 1 3\n"
                         "N 0 0 0 0\n"
                         "N 1 0 2 0\n"
                         "N 0 0 0 0\n"
                         "*\n"
                         "T D\n"
                         "T 2\n"
                         "T Q\n"
                         "T a\n"
                         "T S\n"
                         "*\n";
// Lines 15-29.
const char* const first_printer = "T Dot matrix\n"
                                  "T LPT1:\n"
                                  "C 1BH '@'\n"
                                  "C 0X1B \"E\"\"x\"\n"
                                  "B12/1 start.prn\n"
                                  "S echo on\n"
                                  "W prog\n"
                                  "Z prog2 /a\n"
                                  "C 12\n"
                                  "C 13 10 0 65\n"
                                  "C '*'\n"
                                  "C ' '\n"
                                  "C 32\n"
                                  "N 88 5 2 0\n"
                                  "*\n";
// Lines 30-44, then the end of the descriptions at 45.
const char* const second_printer = "T Laser\n"
                                   "T COM1\n"
                                   "C 27 '*'\n"
                                   "C 27 'E'\n"
                                   "C 27 '&'\n"
                                   "S a\n"
                                   "S b\n"
                                   "C 0\n"
                                   "C 12\n"
                                   "C 27 'E'\n"
                                   "C \"A\"\n"
                                   "C '+'\n"
                                   "C 32\n"
                                   "N 251 3 3 0\n"
                                   "*\n"
                                   "*\n";
// Lines 46-59 in the fixture.
const char* const lists = "T none\nT file\nT printer\nT page\n*\n"
                          "T unused\n*\n"
                          "T tractor\nT sheet\n*\n"
                          "T plain\nT wide\nT labels\n*\n";

// The order of the four pieces fixes the line numbers in the expected messages: 14 lines of head,
// 15 for each printer, one lone "*" at 45, then the lists. Adding or removing a line anywhere
// shifts each expected L number after it.
std::string fixture_text() {
    return std::string(head) + first_printer + second_printer + lists;
}

// Changes the first match and no other, so a text that occurs more than once needs enough context
// to pick the right place. For example "N 0 0 0 0\n*\nT D" hits the second unused entry, not the
// first. A missing text fails the test but still returns the input, so the caller carries on.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "fixture has no " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

// Gives each test its own temporary directory as drive C and a launcher block whose PAKPATH entry
// names C:\PAK\. The program then finds qorv.pcd by its normal path lookup. Tests write that file
// with write_pcd, run the code, and for fatal errors compare the row that the child process
// dumped.
struct PrinterConfig : PrintDeathTest {
    std::filesystem::path root;
    // Zero-filled, which SetUp relies on: it copies strings into the block without their ending
    // NUL, and the zeros already there end them.
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    std::string pcd_path; // the DOS path the messages quote

    void SetUp() override {
        PrintDeathTest::SetUp();
        std::string tmpl = ::testing::TempDir() + "printcfg_XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and root can be taken from tmpl only after the call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        std::filesystem::create_directories(root / "c" / "PAK");
        plat::map_drive('C', (root / "c").string(), false);
        // Drives count from zero here, so 2 is C, the drive mapped just above.
        plat::session().current_drive = 2;
        // The marker and the identifier go in before check_launcher_block runs below, which is
        // given the same identifier.
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        uint8_t* settings = block.data() + block_settings;
        // Four bytes, so the NUL after the three letters is copied too.
        std::memcpy(settings + ls::form_code, "KVT", 4);
        char* entry =
            reinterpret_cast<char*>(settings + ls::location + ls::location_size * PAKPATH);
        // The drive and the directory are separate fields of one location record. Two and five
        // bytes are copied, without a NUL.
        std::memcpy(entry, "C:", 2);
        std::memcpy(entry + ls::location_dir, "\\PAK\\", 5);
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
        // Built last, because the lookup needs the launcher block in place. The messages quote
        // this DOS path and not the host path under root.
        pcd_path = build_location_path(PAKPATH, "qorv.pcd");
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        PrintDeathTest::TearDown();
    }
    // Opening the stream truncates the file, so each call replaces the whole configuration. Binary
    // mode keeps the line ends as written, and the temporary stream closes at the end of the
    // statement, so the text is on disk before the program reads it.
    void write_pcd(const std::string& text) {
        std::ofstream(root / "c" / "PAK" / "qorv.pcd", std::ios::binary) << text;
    }
    // The text row of the error box the dead child showed.
    std::string error_row() {
        std::string r = dumped_row(11);
        // A row this short is returned as it is; the subtraction below would wrap around for fewer
        // than seven characters.
        if (r.size() < 7) return r;
        // Drops the six leading characters and the last one, which belong to the box and its
        // margin. An 80-character row leaves 73, and the loop then cuts the padding blanks.
        r = r.substr(6, r.size() - 7);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        return r;
    }
};

TEST_F(PrinterConfig, ReadsEntriesDefaultsAndNameLists) {
    write_pcd(fixture_text());
    p_init_pcd();
    // Each entry's first number selects a description by its position in the file, and the entry
    // takes its name and device from there: 1 gives "Dot matrix", 2 gives "Laser".
    const printer_config_state& c = printer_config();
    struct Entry {
        int table, feed, paper, kind;
        const char* name;
        const char* device;
    } expected[] = {
        {1, 0, 0, 2, "Dot matrix", "LPT1:"},
        {2, 1, 1, 3, "Laser", "COM1"},
        {0, 0, 0, 0, "", ""},
        {1, 0, 2, 0, "", ""}, // after the first unused entry: not counted, no texts
        {0, 0, 0, 0, "", ""},
    };
    for (int i = 0; i < 5; ++i) {
        const printer_entry& e = c.pconfig[i];
        EXPECT_EQ(expected[i].table, e.table) << i;
        EXPECT_EQ(expected[i].feed, e.feed) << i;
        EXPECT_EQ(expected[i].paper, e.paper) << i;
        EXPECT_EQ(expected[i].kind, e.device_kind) << i;
        EXPECT_EQ(expected[i].name, e.name) << i;
        EXPECT_EQ(expected[i].device, e.device) << i;
    }
    // Entry 3 has table 0 and ends the count, although entry 4 names table 1.
    EXPECT_EQ(2, c.printer_count);
    EXPECT_EQ((std::vector<std::string>{"none", "file", "printer", "page"}), c.device_kind_names);
    EXPECT_EQ((std::vector<std::string>{"unused"}), c.second_names);
    EXPECT_EQ((std::vector<std::string>{"tractor", "sheet"}), c.feed_names);
    EXPECT_EQ((std::vector<std::string>{"plain", "wide", "labels"}), c.paper_names);
    EXPECT_EQ("", c.pt.pt_name) << "no printer table is loaded by the configuration";
    EXPECT_EQ('D', st.stage_f);
    // The number of copies is kept as the digit character, not as a number.
    EXPECT_EQ('2', st.copies_default);
    EXPECT_EQ('N', st.copies_f);
    EXPECT_EQ('N', st.queue_f) << "Q turns queuing on";
    EXPECT_EQ('A', st.order_f);
    EXPECT_EQ('N', st.spawn_f) << "S spawns";

    // Reading again starts from an empty configuration; a line of 120 characters with its
    // line end is still accepted.
    std::string text = replaced(fixture_text(), "T sheet\n", "");
    // The 2 characters of "; ", 117 x and the line end make exactly 120. The fault table below
    // uses 119 x, which makes 122 and is refused.
    text = replaced(text, "; printer codes", "; " + std::string(117, 'x'));
    // Entry 1 now points to description 2, so its name must change to "Laser". The single feed
    // name shows that the list was rebuilt and not appended to.
    write_pcd(replaced(text, "N 1 0 0 2", "N 2 0 0 2"));
    p_init_pcd();
    EXPECT_EQ((std::vector<std::string>{"tractor"}), printer_config().feed_names);
    EXPECT_EQ("Laser", printer_config().pconfig[0].name);
}

// The five lines set stage, copies, queue, order and spawn, in that order. The first letter of a
// word decides and its case does not matter. A leading word that starts with L locks the setting,
// which is stored as a lower-case letter: "T L D" gives 'd'. A digit has no case, so a locked copy
// count is marked by 'L' in copies_f instead.
TEST_F(PrinterConfig, DefaultsAndLocks) {
    struct Case {
        const char* lines;
        char stage, copies_f, copies, queue, order, spawn;
    } cases[] = {
        {"T D\nT 2\nT Q\nT a\nT S\n", 'D', 'N', '2', 'N', 'A', 'N'},
        {"T L D\nT l 5\nT lock q\nT L i\nT L n\n", 'd', 'L', '5', 'n', 'i', 'f'},
        {"T final\nT 9\nT no\nT Norm\nT n\n", 'F', 'N', '9', 'F', 'N', 'F'},
        {"T f\nT 1\nT N\nT I\nT Lk  s\n", 'F', 'N', '1', 'F', 'I', 'n'},
    };
    for (const auto& c : cases) {
        write_pcd(replaced(fixture_text(), "T D\nT 2\nT Q\nT a\nT S\n", c.lines));
        // Clears the letters of the previous case, so a default that was not read cannot pass by
        // leftover.
        reset_print_state();
        p_init_pcd();
        EXPECT_EQ(c.stage, st.stage_f) << c.lines;
        EXPECT_EQ(c.copies_f, st.copies_f) << c.lines;
        EXPECT_EQ(c.copies, st.copies_default) << c.lines;
        EXPECT_EQ(c.queue, st.queue_f) << c.lines;
        EXPECT_EQ(c.order, st.order_f) << c.lines;
        EXPECT_EQ(c.spawn, st.spawn_f) << c.lines;
    }
}

// The count is the number of entries before the first one with table 0: none when that is entry 1,
// two when it is entry 3, and all five when there is no such entry.
TEST_F(PrinterConfig, PrinterCountStopsAtTheFirstUnusedEntry) {
    struct Case {
        const char* entries;
        int count;
    } cases[] = {
        {"N 0 0 0 0\nN 1 0 0 0\nN 2 0 0 0\nN 1 0 0 0\nN 2 0 0 0\n", 0},
        {"N 1 0 0 0\nN 2 0 0 0\nN 0 0 0 0\nN 1 0 0 0\nN 0 0 0 0\n", 2},
        {"N 1 0 0 0\nN 2 0 0 0\nN 1 0 0 0\nN 2 0 0 0\nN 1 0 0 0\n", 5},
    };
    for (const auto& c : cases) {
        write_pcd(replaced(fixture_text(),
                           "N 1 0 0 2\nN 2 1 1 3\nN 0 0 0 0\nN 1 0 2 0\nN 0 0 0 0\n", c.entries));
        p_init_pcd();
        EXPECT_EQ(c.count, printer_config().printer_count) << c.entries;
    }
}

TEST_F(PrinterConfig, LoadptReadsOneDescription) {
    write_pcd(fixture_text());
    p_init_pcd();
    EXPECT_EQ(1, loadpt(1));
    // The same reference is read again after loadpt(2), so a load must overwrite this one table in
    // place.
    const printer_table& pt = printer_config().pt;
    EXPECT_EQ("Dot matrix", pt.pt_name);
    EXPECT_EQ("LPT1", pt.pt_device) << "the ending colon is dropped";
    // Each command keeps its line letter, followed by the decoded bytes or the text. Hex is
    // accepted as 1BH or 0X1B, a doubled quote inside quotes stands for one, and the modifier
    // "12/1" is not part of the text. "C 13 10 0 65" stops at the 0, so 65 is dropped. The second
    // string is split because the compiler would otherwise read the E as another hex digit.
    const std::string cmds[11] = {
        "C\x1B@",
        "C\x1B"
        "E\"x",
        "Bstart.prn",
        "Secho on",
        "Wprog",
        "Zprog2 /a",
        "C\x0C",
        "C\r\n",
        "C*",
        "C ",
        "C ",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(cmds[i], pt.pt_cmd[i]) << i;
    EXPECT_EQ(88, pt.pt_num[0]);
    EXPECT_EQ(5, pt.pt_num[1]);
    EXPECT_EQ(2, pt.pt_num[2]);
    EXPECT_EQ(0, pt.pt_num[3]);

    EXPECT_EQ(2, loadpt(2));
    EXPECT_EQ("Laser", pt.pt_name);
    EXPECT_EQ("COM1", pt.pt_device);
    EXPECT_EQ("C", pt.pt_cmd[5]) << "a number 0 ends the bytes";
    EXPECT_EQ("C+", pt.pt_cmd[9]);
    EXPECT_EQ(251, pt.pt_num[0]);
    EXPECT_EQ(3, pt.pt_num[2]);
}

// One broken file and the error it must raise. The message is a printf format whose %s receives
// the path of the file; messages that quote no path leave it out.
struct fault_case {
    std::string text;
    int printer; // 0: read the configuration only; n: then load description n
    std::string message;
};

TEST_F(PrinterConfig, FileFaultsEndTheProgramWithTheirLine) {
    std::string good = fixture_text();
    std::string eleven = head;
    for (int i = 0; i < 11; ++i) eleven += first_printer;
    eleven += std::string("*\n") + lists;
    std::string fifteen;
    for (int i = 0; i < 15; ++i) fifteen += "T n\n";
    const fault_case cases[] = {
        {"", 0, "Wrong line type. {L0 [%s]}"},
        {replaced(good, "V 110787", "T abc"), 0, "Need version line. {L2 [%s]}"},
        {replaced(good, "V 110787", "V 102688"), 0, "Wrong file version. {L2 [%s]}"},
        {replaced(good, "; printer codes", "#note"), 0, "Modifier on invalid line type. {L1 [%s]}"},
        {replaced(good, "; printer codes", "; " + std::string(119, 'x')), 0,
         "Line to long. {L1 [%s]}"},
        {replaced(good, "N 2 1 1 3", "T 2 1 1 3"), 0, "Wrong line type. {L4 [%s]}"},
        {replaced(good, "N 2 1 1 3", "N 2 1 1"), 0, "Wrong number of number tokens. {L4 [%s]}"},
        {replaced(good, "N 2 1 1 3", "N 1 2 3 4 5 6 7 8 9 10 11"), 0,
         "Too many number tokens. {L4 [%s]}"},
        {replaced(good, "N 0 0 0 0\n*\nT D", "N 0 0 0 0\nN 0 0 0 0\nT D"), 0,
         "Expected end of data block. {L8 [%s]}"},
        {replaced(good, "T D\n", "T X\n"), 0, "Syntax bad. {L9 [%s]}"},
        {replaced(good, "T D\n", "T\n"), 0, "Syntax bad. {L9 [%s]}"},
        {replaced(good, "T 2\n", "T 0\n"), 0, "Number value out of range. {L10 [%s]}"},
        {replaced(good, "T Q\n", "T Lock\n"), 0, "Premature end of line. {L11 [%s]}"},
        {replaced(good, "T S\n", "N 1\n"), 0, "Wrong line type. {L13 [%s]}"},
        {replaced(good, "T S\n*\n", "T S\nT N\n"), 0, "Expected end of data block. {L14 [%s]}"},
        {eleven, 0, "To many printers defined. {L166 [%s]}"},
        {replaced(good, "T LPT1:", "N 1"), 0, "Wrong line type. {L16 [%s]}"},
        {good.substr(0, good.find("W prog")), 0, "Premature end of file. {L20 [%s]}"},
        {replaced(good, "T unused\n", fifteen), 0, "Expected end of data block. {L65 [%s]}"},
        {good.substr(0, good.size() - 2), 0, "Premature end of file. {L58 [%s]}"},
        {replaced(good, "W prog", "T prog"), 1, "Wrong line type. {L21 [%s]}"},
        {replaced(good, "W prog", "R prog"), 1,
         "R line not allowed in non-paging/expando PAK files"},
        {replaced(good, "N 88 5 2 0", "N 88 5 2"), 1, "Wrong number of number tokens. {L28 [%s]}"},
        {replaced(good, "N 88 5 2 0\n*", "N 88 5 2 0\nC 1"), 1,
         "Expected end of data block. {L29 [%s]}"},
        {replaced(good, "B12/1", "B12/4"), 1, "Line type modifier out of range. {L19 [%s]}"},
        {replaced(good, "B12/1", "B4"), 1, "Line type modifier out of range. {L19 [%s]}"},
        {replaced(good, "T Dot matrix", "T2 Dot matrix"), 0,
         "Modifier on invalid line type. {L15 [%s]}"},
        {replaced(good, "1BH '@'", "1BH '@"), 1, "Syntax bad. {L17 [%s]}"},
        {replaced(good, "1BH '@'", "1BH '"), 1, "Premature end of line. {L17 [%s]}"},
        {replaced(good, "1BH '@'", "1G"), 1, "Syntax bad. {L17 [%s]}"},
        {replaced(good, "1BH '@'", "@"), 1, "Syntax bad. {L17 [%s]}"},
        {replaced(good, "\"E\"\"x\"", "\"E"), 1, "Premature end of line. {L18 [%s]}"},
        {good, 3, "Wrong line type. {L45 [%s]}"},
        {good, 11, "loadpt() Bad config table value? location=11"},
    };
    for (const auto& c : cases) {
        write_pcd(c.text);
        // The dump hook and the key are set in the parent before EXPECT_EXIT, so the child process
        // starts with both. The screen reaches the parent only through the dump.
        dump_before_read();
        bios.keys = {enter};
        int printer = c.printer;
        // A fatal error exits with 0, so exit code 3 marks a run that got through without the
        // expected error.
        EXPECT_EXIT(
            {
                p_init_pcd();
                if (printer) loadpt(printer);
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "")
            << c.message;
        char expected[200];
        std::snprintf(expected, sizeof expected, c.message.c_str(), pcd_path.c_str());
        EXPECT_EQ("ERROR: " + std::string(expected) + ".", error_row()) << c.message;
    }
}

TEST_F(PrinterConfig, ADescriptionCutShortIsAPrematureEnd) {
    std::string good = fixture_text();
    write_pcd(good);
    // Read while the file is still whole; the cut must be met by loadpt and not here.
    p_init_pcd();
    // The file changes under the program: loadpt reads it anew, and it ends after line 28.
    write_pcd(good.substr(0, good.find("N 88 5 2 0\n") + 11));
    dump_before_read();
    bios.keys = {enter};
    EXPECT_EXIT(loadpt(1), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ("ERROR: Premature end of file. {L28 [" + pcd_path + "]}.", error_row());
}

// No write_pcd here: the directory is new for each test, so the file does not exist.
TEST_F(PrinterConfig, MissingFileIsFatal) {
    dump_before_read();
    bios.keys = {enter};
    EXPECT_EXIT(p_init_pcd(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ("ERROR: loadpaper() Paper file [" + pcd_path + "] not found.", error_row());
}

// The hooks below capture nothing, so they reach the log through this function and not through a
// local variable.
std::string& hook_log() {
    static std::string log;
    return log;
}

// When the current printer's paper differs from what the block wants for the stage, the counted
// entries are searched for one that fits. Wanting paper 1 from entry 1 finds entry 2 and loads
// "Laser". Paper 2 occurs only in entry 4, beyond the count, so the printer stays, an open output
// is not closed, and only the redraw happens.
TEST_F(PrinterConfig, ConfigOkChoosesThePrinterByPaper) {
    write_pcd(fixture_text()); // entry 1: paper 0, entry 2: paper 1, entry 4 (ignored): paper 2
    struct Case {
        int16_t config_f;
        char stage;
        int16_t cur, draft, final_;
        bool open;
        int16_t expected_cur;
        const char* log; // pt_name at each hook call
        const char* why;
    } cases[] = {
        {'N', 'F', 1, 1, 0, true, 1, "", "the current paper fits: no search"},
        {'N', 'F', 1, 0, 1, false, 2, "redraw(Laser)", "final stage takes final-ptype"},
        {'N', 'f', 1, 0, 1, false, 2, "redraw(Laser)", "a locked stage counts in upper case"},
        {'N', 'd', 2, 0, 1, false, 1, "redraw(Dot matrix)", "draft stage takes draft-ptype"},
        {'N', 'F', 1, 0, 1, true, 2, "close()open(Laser)redraw(Laser)",
         "an open output is closed before and reopened after"},
        {'N', 'F', 1, 0, 2, true, 1, "redraw()", "only counted entries are searched"},
        {'F', 'F', 1, 0, 1, true, 1, "", "checking off"},
    };
    for (const auto& c : cases) {
        // Empties the loaded table, so pt_name is blank until config_ok loads one. That is why
        // close() logs no name while open and redraw log "Laser": the close comes before the load.
        reset_printer_config();
        // Static, so that the hook can read it without a capture.
        static bool output_is_open;
        output_is_open = c.open;
        print_hooks_state& h = print_hooks();
        h.output_open = [] { return output_is_open; };
        h.close_output = [] { hook_log() += "close(" + printer_config().pt.pt_name + ")"; };
        h.open_output = [] { hook_log() += "open(" + printer_config().pt.pt_name + ")"; };
        h.redraw_printer = [] { hook_log() += "redraw(" + printer_config().pt.pt_name + ")"; };
        p_init_pcd();
        hook_log().clear();
        st.config_f = c.config_f;
        st.stage_f = c.stage;
        st.cur_printer = c.cur;
        static char title[] = "block";
        pak_block& b = pak_table().block[1];
        // The title is what makes block 1 exist for config_ok; block 0, left without one, serves
        // below as a missing block.
        b.title = title;
        b.draft_ptype = c.draft;
        b.final_ptype = c.final_;
        config_ok(1);
        EXPECT_EQ(c.expected_cur, st.cur_printer) << c.why;
        EXPECT_EQ(c.log, hook_log()) << c.why;
        hook_log().clear();
        config_ok(0);
        // pak_blocks_max is one past the last valid index.
        config_ok(pak_blocks_max);
        EXPECT_EQ("", hook_log()) << "a block the table lacks changes nothing";
        // The table is shared between tests, so the block is emptied again after each case.
        b = pak_block{};
    }
}

// The ninth command of the table, without its C, is the mark. A or I, in either case, replaces the
// order. Another letter, an empty mark, a resumed run or description 1 leaves it as it was.
TEST_F(PrinterConfig, APagePrinterTableOverridesThePageOrder) {
    write_pcd(fixture_text()); // description 2 is a page printer with the mark "A"
    p_init_pcd();
    struct Case {
        int table;
        const char* mark;
        int16_t resume;
        char expected;
    } cases[] = {
        {2, "CA", 0, 'A'}, {2, "Ci", 0, 'I'}, {2, "CX", 0, 'N'},
        {2, "C", 0, 'N'},  {2, "CA", 1, 'N'}, {1, "CA", 0, 'N'},
    };
    for (const auto& c : cases) {
        // Loads before the mark is set, since a load would overwrite the command again.
        loadpt(c.table);
        printer_config().pt.pt_cmd[8] = c.mark;
        st.order_f = 'N';
        st.resume_f = c.resume;
        // The return value is the order from before the override: N here even when order_f has
        // become A or I.
        EXPECT_EQ('N', apply_order_override());
        EXPECT_EQ(c.expected, st.order_f) << c.table << " " << c.mark << " " << c.resume;
    }
}

// Ten is the limit, one below the "To many printers" case. Each description gets its own name, so
// P10 proves that the tenth was reached. No entry in head refers to table 10: loadpt goes by the
// position in the file.
TEST_F(PrinterConfig, TenDescriptionsAreAccepted) {
    std::string ten = head;
    for (int i = 0; i < 10; ++i)
        ten += replaced(first_printer, "Dot matrix", "P" + std::to_string(i + 1));
    write_pcd(ten + "*\n" + lists);
    p_init_pcd();
    EXPECT_EQ(10, loadpt(10));
    EXPECT_EQ("P10", printer_config().pt.pt_name);
}

TEST_F(PrinterConfig, ConfigOkRefusesAnUnknownStage) {
    write_pcd(fixture_text());
    p_init_pcd();
    st.stage_f = 'X';
    static char title[] = "block";
    // Without a title config_ok would leave the block alone and never look at the stage.
    pak_table().block[0].title = title;
    dump_before_read();
    bios.keys = {enter};
    EXPECT_EXIT(config_ok(0), ::testing::ExitedWithCode(0), "");
    // Runs in the parent, where the title is still set because the child changed only its own copy
    // of the table.
    pak_table().block[0] = pak_block{};
    EXPECT_EQ("ERROR: config_ok().", error_row());
}

} // namespace
