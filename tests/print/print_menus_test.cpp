// The main and configuration menus: the screens with their status, top, printer and prompt
// lines, the settings the configuration menu changes and those it may not, queuing, the
// information screen, the diagnostic keys and the data dump.
#include "menu_fixture.h"

#include "common/colours.h"
#include "platform/shell_host.h"
#include "print/config_menu.h"
#include "print/diagnostic_keys.h"
#include "print/info_screen.h"
#include "print/menu_lines.h"
#include "print/menu_screens.h"
#include "print/menu_state.h"
#include "print/print_menu_loop.h"

#include <sys/stat.h>

namespace {

// The PAKs are chosen by paper: A matches printer 1, C printer 2, and E none. The table is built
// by p_init, so the PAK files come before it.
struct Menus : MenuTest {
    // The test printer-code file: entry 1 "Printer one" (a printer, paper 0), entry 2
    // "Printer two" (a file medium, paper 1).
    void SetUp() override {
        MenuTest::SetUp();
        // Colours that tell the highlight, the text and the warning apart.
        std::memcpy(launcher_settings() + ls::colour_table, builtin_colour_table(3), 16);
        pak("KVT-A.PAK", pages_pak(2));
        pak("KVT-C.PAK", pages_pak(1, {}, 1));
        pak("KVT-E.PAK", pages_pak(1, {}, 7)); // paper 7: no printer has it
        p_init();
    }
    // These two read the live screen. row_of and at take the number of a kept screen as their
    // first argument instead.
    std::string row(int r) const { return screen_text::row(r); }
    std::string cells(int r, int c, int n) const { return screen_text::cells(r, c, n); }
};

// Choosing C makes the prompt line pick printer 2, whose paper is 1, and the device name and
// highlighted printer line follow from that.
TEST_F(Menus, TheMainMenuScreen) {
    st.menu_letter = 'C';
    show_main_menu(true);
    EXPECT_EQ(1, st.menu);
    // The title is 34 characters, so 23 blanks on the left centre it in 80 columns: (80 - 34) / 2.
    // The 16 blanks after it bring the 7 characters of the version to the last column.
    EXPECT_EQ(std::string(23, ' ') + "*** MAIN PRINT-MENU [KVT Form] ***" + std::string(16, ' ') +
                  "1.63.??",
              row(0));
    EXPECT_EQ("OUT.PRN:", cells(1, 5, 8)) << "the device of entry 2, which the prompt chose";
    EXPECT_EQ("SMITH.KVT", cells(1, 66, 9)) << "ends before column 75";
    EXPECT_EQ("Print:", cells(4, 3, 6));
    // A letter's row is 4 plus its distance from A, so E is on row 8 and F would be on row 9,
    // which stays blank.
    EXPECT_EQ("A Numbered pages", cells(4, 10, 16));
    EXPECT_EQ("B Single page menu for above item A.", cells(5, 10, 36));
    EXPECT_EQ("C Numbered pages", cells(6, 10, 16));
    EXPECT_EQ("E Numbered pages", cells(8, 10, 16));
    EXPECT_EQ("D Single page menu for above item C.", cells(7, 10, 36));
    EXPECT_EQ(' ', static_cast<char>(screen_text::ch(9, 10))) << "F has no PAK";
    EXPECT_EQ(colour_attribute(colour_highlight), screen_text::attr(6, 10));
    EXPECT_EQ(colour_attribute(colour_background), screen_text::attr(4, 10));
    EXPECT_EQ("When file media ready, press RETURN to process selected PAK.", cells(14, 10, 60));
    EXPECT_EQ("Enter: _        A-E Select PAK   RETURN Execute   ESC Exit", cells(15, 3, 58));
    EXPECT_EQ("ALT-H HELP", cells(15, 68, 10));
    EXPECT_EQ("CURRENT PRINTER CONFIGURATION (PRINTER / FEED / PAPER):", cells(17, 3, 55));
    EXPECT_EQ("1 Printer one / tractor / plain", cells(18, 5, 31));
    EXPECT_EQ("2 Printer two / sheet / form", cells(19, 5, 28));
    EXPECT_EQ(colour_attribute(colour_highlight), screen_text::attr(19, 7));
    EXPECT_EQ("Order NORM", cells(3, 39, 10));
    EXPECT_EQ("Stage FINAL", cells(3, 57, 11));
    EXPECT_EQ("Copies 1", cells(3, 70, 8));
    EXPECT_EQ(196, screen_text::ch(13, 40));
    EXPECT_EQ(195, screen_text::ch(16, 0));
    int r = 0, c = 0;
    // The prompt starts at column 3 and "Enter: " takes 7 characters, which puts the cursor on the
    // underscore at column 10.
    read_cursor(r, c);
    EXPECT_EQ(15, r);
    EXPECT_EQ(10, c);
}

// With checking on, drawing the prompt also changes cur_printer: C moves it from 1 to 2 and B from
// 2 to 1. When no printer matches, as for E, when checking is off, or when a run is resumed, it
// keeps its value.
TEST_F(Menus, ThePromptLineChoosesThePrinterOfTheSelectedPak) {
    struct Case {
        char letter;
        int16_t config_f, resume, cur;
        // 1 is the main menu, with its prompt on row 14; 2 is the single page menu, with it on row
        // 21. For B the first offers the list of pages and the second prints.
        int menu;
        const char* text;
        // The current printer expected after the call, while cur above is the one set before it.
        int16_t printer;
    } cases[] = {
        {'C', 'N', 0, 1, 1, "When file media ready, press RETURN to process selected PAK.", 2},
        {'E', 'N', 0, 2, 1, "!!! No match up printer to this PAKs' first page !!!", 2},
        {'B', 'N', 0, 2, 1, "Press RETURN for list of pages from above PAK A.", 1},
        {'B', 'N', 0, 2, 2, "When printer ready, press RETURN to process selected PAK.", 1},
        {'C', 'F', 0, 1, 1, "Press RETURN to process selected PAK.", 1},
        {'C', 'N', 1, 1, 1, "", 1},
    };
    for (const auto& c : cases) {
        // The cases share row 14, so an old prompt would otherwise show through in the resumed
        // case, which expects an empty row.
        clear_screen(11);
        st.menu_letter = c.letter;
        st.config_f = c.config_f;
        st.resume_f = c.resume;
        st.cur_printer = c.cur;
        st.menu = static_cast<int16_t>(c.menu);
        show_prompt_line();
        int r = c.menu == 1 ? 14 : 21;
        // row drops trailing blanks, so an empty row is shorter than 10 and substr(10) would
        // throw. The smaller start gives an empty string there.
        EXPECT_EQ(c.text, row(r).substr(std::min<size_t>(10, row(r).size()))) << c.letter;
        EXPECT_EQ(c.printer, st.cur_printer) << c.letter << " " << c.text;
        int colour = c.letter == 'E' ? colour_message : colour_background;
        if (*c.text) {
            EXPECT_EQ(colour_attribute(colour), screen_text::attr(r, 10)) << c.text;
        }
    }
}

// A lower-case stage, queue or order letter, or copies 'L', marks a setting as locked, and its
// text is left out. In the third case all four are locked and only the T of the diagnostic keys
// remains.
TEST_F(Menus, TheStatusLineLeavesOutLockedSettings) {
    struct Case {
        char stage, copies_f, queue, order;
        int16_t config_f, inf, diag, resume;
        bool x;
        const char* line;
    } cases[] = {
        {'F', 'N', 'F', 'N', 'N', 'F', 0, 0, false,
         "                                      Order NORM        Stage FINAL  Copies 1"},
        {'D', 'N', 'N', 'I', 'F', 'N', 1, 1, true,
         "T Run-J  X Inf copies  Config LOCKED  Order INV   Q ON  Stage DRAFT  Copies 1"},
        {'d', 'L', 'n', 'a', 'N', 'F', 1, 0, false, "T"},
        {'F', 'N', 'F', 'A', 'N', 'F', 0, 0, false,
         "                                      Order ALT         Stage FINAL  Copies 1"},
    };
    // The first letter of the stateline is what a resumed run shows, here as "Run-J".
    std::snprintf(st.stateline, sizeof st.stateline, "J~A1~");
    for (const auto& c : cases) {
        st.stage_f = c.stage;
        st.copies_f = c.copies_f;
        st.queue_f = c.queue;
        st.order_f = c.order;
        st.config_f = c.config_f;
        st.inf_copies_f = c.inf;
        st.diag_keys = c.diag;
        st.resume_f = c.resume;
        print_menus().x_flag = c.x;
        miscinfo(3);
        std::string r = row(3);
        // Column 0 stays blank, so the 38 blanks of the first case put "Order" at column 39.
        EXPECT_EQ(std::string(" ") + c.line, r) << c.line;
    }
    st.order_f = 'X';
    EXPECT_EQ("ERROR: miscinfo().", fatal_text([] { miscinfo(3); }));
}

TEST_F(Menus, TheConfigurationMenuChangesTheSettingsThatAreNotLocked) {
    // The lower-case o works like O, so two presses go from N to A and the third, near the end,
    // returns to N. After C the x is passed over and 7 is taken; after P the 3 is refused and 2 is
    // taken. F3 answered with N goes back to the menu, and ESC leaves it.
    keys.answers = {'o', 'O', 'S', 'Q', 'C', 'x', '7', 'P', '3', '2', 'O', key_f3, 'N', key_esc};
    EXPECT_EQ(key_esc, config_menu(0));
    EXPECT_EQ('N', st.order_f) << "N, I, A, and back to N";
    EXPECT_EQ('D', st.stage_f);
    EXPECT_EQ('N', st.queue_f);
    EXPECT_EQ('7', st.copies_default);
    EXPECT_EQ(2, st.cur_printer) << "3 is no printer";
    EXPECT_EQ("Printer two", printer_config().pt.pt_name);
    EXPECT_EQ('F', st.config_f) << "choosing a printer turns checking off";
    // The first kept screen was drawn before any key took effect, so it still shows NORM order
    // although the settings checked above have changed.
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(3, st.menu);
    EXPECT_NE(std::string::npos, row_of(0, 0).find("*** CONFIGURATION PRINT-MENU [KVT Form] ***"));
    EXPECT_EQ("MODIFY CONFIGUATION MENU:", at(0, 11, 3, 25));
    EXPECT_EQ("P.........Change current selected printer.", at(0, 14, 3, 42));
    EXPECT_EQ("C.........Change default copies number.", at(0, 15, 3, 39));
    EXPECT_EQ("O.........Switch PAK page order (NORM, INV, ALT).", at(0, 18, 3, 49));
    EXPECT_EQ("_ Your choice?", at(0, 20, 3, 14));
    EXPECT_EQ("1 Printer one / tractor / plain", at(0, 4, 5, 31));
    EXPECT_EQ("Order NORM", at(0, 10, 39, 10));

    // Locked settings are neither offered nor changed; their keys beep.
    st.stage_f = 'd';
    st.copies_f = 'L';
    st.queue_f = 'f';
    st.order_f = 'i';
    // Emptied so that screen 0 below is the first one of the second call.
    screens.clear();
    uint32_t before = bells();
    keys.answers = {'S', 'C', 'Q', 'O', key_f3, 'Y'};
    EXPECT_EQ(key_f3, config_menu(0));
    // One beep for each of S, C, Q and O; F3 and its answer Y add none.
    EXPECT_EQ(before + 4, bells());
    EXPECT_EQ('d', st.stage_f);
    EXPECT_EQ('f', st.queue_f);
    EXPECT_EQ('i', st.order_f);
    // The prompt line is two rows below the last item. With all five items that was row 20; with
    // only P left, on row 14, it is row 16.
    EXPECT_EQ("_ Your choice?", at(0, 16, 3, 14)) << "two rows below P";
    EXPECT_EQ(std::string(48, ' '), at(0, 15, 3, 48));
    // The first key is taken before any typed.
    keys.answers = {};
    EXPECT_EQ(key_esc, config_menu(key_esc));
}

TEST_F(Menus, QueuingMakesOnePassOfACopiesRun) {
    // Page 99 is not among the two pages of the letter's PAK, so the printed list tells which PAK
    // was run.
    pak("KVT-Q.PAK", "V 071387\nT Queue\nT q\nN 1 1 0 0 0\nP 99 0\n*\n");
    st.queue_f = 'N';
    // Digit 3 would make three passes without the queue. Afterwards F3 stands for all further keys
    // and ends the loop.
    keys.answers = {'3'};
    keys.otherwise = key_f3;
    const char* args[] = {"pKVT", "SMITH.KVT"};
    print_menu_loop(2, args, false);
    EXPECT_EQ((std::vector<int>{99}), printed) << "the queue PAK once, the letter's PAK never";
    EXPECT_EQ(0, std::string(report().print_state).size())
        << "the header's stateline is taken back";
}

TEST_F(Menus, TheInformationScreenWaitsForReturn) {
    // The fixture normally captures standard output; here it has to reach the screen memory so
    // that wrapping and scrolling can be checked.
    screen().standard_output = plat::console_write; // the screen is written as the console writes
    keys.answers = {'x', key_enter};
    info_screen();
    // One screen is kept for x and one for RETURN, so x did not end the wait.
    ASSERT_EQ(2u, screens.size());
    EXPECT_EQ("Release version: 1.63.??", row_of(0, 0));
    // The line is 82 characters long: 80 fill row 1 and the last two fall on row 2.
    EXPECT_EQ("Code version: 1.6U  Pageing: NOT ACTIVE  Expando: NOT ACTIVE  Hard_replace: ACTI",
              row_of(0, 1));
    EXPECT_EQ("VE", row_of(0, 2)) << "a long line wraps as on the console";
    EXPECT_EQ("Print version: 102688", row_of(0, 4));
    EXPECT_EQ("        071387", row_of(0, 7));
    // Only the start is compared, because the figure after it is not fixed.
    EXPECT_EQ(0u, row_of(0, 12).find("Heap: _memavl()="));
    // -1 stands for a size not known: neither file has been written yet.
    EXPECT_EQ("report_filesize: -1        reportaw_filesize: -1", row_of(0, 14));
    EXPECT_EQ("MISC KEYS:", row_of(0, 15)) << "no special keys while they are off";
    EXPECT_EQ("   ALT-C Configuration checking toggle (on/off).", row_of(0, 20));

    write("DATA/SMITH.KVT", std::string(300, 'x'));
    write("DATA/SMITH.KVA", std::string(20, 'y'));
    // The sizes are read from the files by this call, so it comes after both writes and before the
    // screen is shown.
    take_report_sizes();
    st.diag_keys = 1;
    screens.clear();
    keys.answers = {key_enter};
    info_screen();
    // 26 lines: the first has scrolled away.
    EXPECT_EQ(0u, row_of(0, 0).find("Code version:"));
    EXPECT_EQ("report_filesize: 300        reportaw_filesize: 20", row_of(0, 13));
    EXPECT_EQ("SPECIAL KEYS:", row_of(0, 14));
    // Scrolling alone would move this line from row 20 to 19. It is on 24 because the special keys
    // add five lines above it.
    EXPECT_EQ("   ALT-C Configuration checking toggle (on/off).", row_of(0, 24));
}

// The return value tells whether the key was used: 0 for every key while the diagnostic keys are
// off, and 0 for an ordinary letter even when they are on.
TEST_F(Menus, DiagnosticKeys) {
    EXPECT_EQ(0, diagnostic_key(key_alt_3)) << "off";
    st.diag_keys = 1;
    EXPECT_EQ(0, diagnostic_key('A'));
    for (int n = 1; n <= 3; ++n) {
        // The codes of Alt-1 to Alt-3 lie 0x100 apart, so n = 3 gives key_alt_1 + 0x200. Each key
        // copies its built-in table over the launcher's 16 colours, and table 3 is left in force
        // for the next check.
        EXPECT_EQ(1, diagnostic_key(static_cast<uint16_t>(key_alt_1 + (n - 1) * 0x100)));
        EXPECT_EQ(0,
                  std::memcmp(launcher_settings() + ls::colour_table, builtin_colour_table(n), 16))
            << n;
    }
    EXPECT_EQ(0x71, colour_attribute(9)) << "colour 2";
    // The key sets the flag that the status line shows as X in column 10.
    EXPECT_EQ(1, diagnostic_key(key_alt_6));
    miscinfo(3);
    EXPECT_EQ("X", cells(3, 10, 1));
    EXPECT_EQ(1, diagnostic_key(key_alt_5));
    EXPECT_TRUE(print_menus().test_flag);

    // Alt-S runs COMSPEC through the command interpreter, as an S line is run.
    write("SH.EXE", "#!/bin/sh\necho \"$@\" >\"$(dirname \"$0\")/ran.txt\"\n");
    ASSERT_EQ(0, chmod((root / "c/SH.EXE").c_str(), 0755));
    plat::set_env("COMSPEC", "C:\\SH.EXE");
    EXPECT_EQ(1, diagnostic_key(key_alt_s));
    plat::unset_env("COMSPEC");
    // The interpreter receives /C and the COMSPEC path again, as the command it is to run.
    EXPECT_EQ("/C C:\\SH.EXE\n", read("ran.txt"));
    EXPECT_NE(std::string::npos,
              stdout_text().find("DOS SHELL. Use EXIT to get back to print.\r\n"));
}

TEST_F(Menus, TheDataDumpShowsTheTablesScreenByScreen) {
    st.diag_keys = 1;
    // Loads printer 1, which the dump then reports as the current one.
    loadpt(1);
    // RETURN answers each pause and question, so the dump runs through to its last table.
    keys.otherwise = key_enter;
    EXPECT_EQ(1, diagnostic_key(4));
    const std::string out = stdout_text();
    for (const char* part :
         {"# of printers = 2   current = 1",
          "pconfig[1] =  1   0   0   2  <Printer one              > >PRN", "st.stage_f  = 'F' 70.",
          "A = <Numbered pages      > <C:\\PAK\\KVT-A.PAK    > printer 1", "14 88   0   2 0",
          "Read selected pak [C:\\PAK\\KVT-A.PAK], or hit ESC to skip.",
          "---------> ord 1, rep 1, pagetype 0, draft-ptype 0, final-ptype 0",
          "[1][0]   0.0   >P^B", "---------- page[1]", "List spage[0] data, or hit ESC to skip.",
          "104 - shown:  , shownpg: 0, selected: 0, block: 0"})
        EXPECT_NE(std::string::npos, out.find(part)) << part;

    // ESC at the question of the replaced PAK ends the dump.
    captured_output().clear();
    // Three RETURNs pass the first screens, and the ESCs that follow cut the dump short. The key
    // still counts as used, so the call returns 1. The earlier output was cleared because the
    // absence of a later heading is what is tested.
    keys.answers = {key_enter, key_enter, key_enter, key_esc, key_esc};
    EXPECT_EQ(1, diagnostic_key(4));
    EXPECT_EQ(std::string::npos, stdout_text().find("List PAK labels"));
}

TEST_F(Menus, RedoscreenDrawsTheScreenNamed) {
    redoscreen(3);
    EXPECT_EQ(3, st.menu);
    redoscreen(1);
    EXPECT_EQ(1, st.menu);
    redoscreen(4);
    // The whole list is compared, so screens 3 and 1 must not have raised a box either. An unknown
    // number only warns and does not end the program.
    EXPECT_EQ(std::vector<std::string>{"WARNING: redoscreen()."}, keys.boxes);
}

} // namespace
