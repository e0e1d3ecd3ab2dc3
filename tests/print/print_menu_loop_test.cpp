// The main menu's key loop before its screens are drawn: statelines on the command line,
// the keys of the menu, the copies of a print run and its end, the hidden switches.
#include "pak_fixture.h"

#include "common/keys.h"
#include "platform/shell_host.h"
#include "print/hidden_switch.h"
#include "print/p_init.h"
#include "print/print_menu_loop.h"
#include "print/stateline.h"

namespace {

// The PAKs are written before p_init because the tests read the menu table without building it
// themselves. The page hook captures nothing, so it reaches the running fixture through self.
struct MenuLoop : PakTest {
    static MenuLoop* self;
    std::vector<char> copies; // copy_no at each page printed
    void SetUp() override {
        PakTest::SetUp();
        self = this;
        // A has a page line and so prints. C has a client line but no page line, and F has no
        // block at all. The last number of the N line is the paper, 0 for A and 1 for C, which
        // decides the printer the table gives them.
        pak("KVT-A.PAK", "V 071387\nT Full report\nT b\nN 1 1 0 0 0\nP 1 0\n*\n");
        pak("KVT-C.PAK", "V 071387\nT Client copy\nT b\nN 1 1 0 0 1\n{ client\n*\n");
        pak("KVT-F.PAK", "V 071387\nT Extra\n");
        print_hooks().page_command = [](const char*) { self->copies.push_back(st.copy_no); };
        p_init();
        keys.otherwise = key_f3; // then the stop question, which F3 answers yes
    }
    // The program name and the report come first, so a test's own first argument arrives as
    // argv[2].
    void loop(std::vector<const char*> args, bool queue = false) {
        args.insert(args.begin(), {"pKVT", "SMITH.KVT"});
        print_menu_loop(static_cast<int>(args.size()), args.data(), queue);
    }
    // Matches by prefix and in the order shown. Boxes pile up over several loops in one test
    // unless keys.boxes is cleared in between.
    std::vector<std::string> warnings_of(const std::string& lead) const {
        std::vector<std::string> out;
        for (const auto& b : keys.boxes)
            if (b.compare(0, lead.size(), lead) == 0) out.push_back(b);
        return out;
    }
};
MenuLoop* MenuLoop::self = nullptr;

// A, C and F have PAKs of their own; B and D are offered as the single page menus of A and C. E
// has neither, which leaves a gap before F.
TEST_F(MenuLoop, TheMenuTableOffersTheLettersWithAPak) {
    std::string offered;
    for (int l = 'A'; l <= 'I'; ++l)
        if (menu_letter_entry(l)->offered) offered += static_cast<char>(l);
    EXPECT_EQ("ABCDF", offered);
    EXPECT_STREQ("Single page menu for above item A.", menu_letter_entry('B')->title);
    EXPECT_STREQ("Single page menu for above item C.", menu_letter_entry('D')->title);
    EXPECT_EQ(2, menu_letter_entry('C')->printer) << "the paper of its first block";
    EXPECT_EQ('F', last_offered_letter());

    // Without KVT-A.PAK the table can still be built from KVT0.PAK, so the fatal text appears only
    // while both are absent.
    std::filesystem::remove(root / "c/PAK/KVT-A.PAK");
    EXPECT_EQ("ERROR: No find ?0.PAK or ?-A.PAK. {L0 [C:\\PAK\\KVT0.PAK]}.",
              fatal_text([] { build_menu_table(); }));
    pak("KVT0.PAK", "V 071387\nT Zero\n");
    std::filesystem::remove(root / "c/PAK/KVT-C.PAK");
    // With KVT-C.PAK gone, item C is taken from the PAK named after the client number, here 12.
    // The table has to be built again to pick up both changes.
    print_session().client = 12;
    pak("KVT12.PAK", "V 071387\nT For client 12\n");
    build_menu_table();
    EXPECT_STREQ("Zero", menu_letter_entry('A')->title);
    EXPECT_STREQ("For client 12", menu_letter_entry('C')->title);
    EXPECT_STREQ("C:\\PAK\\KVT12.PAK", menu_letter_entry('C')->path);
}

TEST_F(MenuLoop, ACStatelinePrintsItsCopiesAndLeaves) {
    std::string line = default_stateline_a;
    // The first character makes it a C stateline and the fourth is the copies digit, so '3' gives
    // the copies '1', '2' and '3'.
    line[0] = 'C';
    line[3] = '3';
    loop({line.c_str()});
    EXPECT_EQ((std::vector<char>{'1', '2', '3'}), copies);
    EXPECT_EQ("Exiting print...", row(12).substr(33));
    EXPECT_EQ(0, keys.reads) << "no key was asked of the user";
}

TEST_F(MenuLoop, KeysOfTheMenu) {
    // Alt-A comes twice to step to printer 2 and back, and Alt-C once to turn checking off. The
    // letter A is typed after the arrows, so the pages that digit 2 prints come from A wherever
    // the arrows stopped.
    keys.answers = {'B',    'D',       'E',       key_down,  key_down, key_down,
                    key_up, key_alt_a, key_alt_a, key_alt_c, 'A',      '2'};
    loop({});
    EXPECT_EQ((std::vector<char>{'1', '2'}), copies) << "digit 2 on A";
    EXPECT_EQ('A', st.menu_letter) << "Down: D, F, A; Up: F; then A typed";
    EXPECT_EQ(1, st.cur_printer) << "two printers: 2, then back to 1";
    EXPECT_EQ('F', st.config_f);
    EXPECT_EQ("Exiting print...", row(12).substr(33));

    // E is below the last letter and not offered: a beep; C has no pages: Enter prints.
    uint32_t before = bells();
    // The two copies of the first loop must go, or the check that nothing was printed would fail.
    copies.clear();
    keys.answers = {'E', 'C', key_enter, 'F', '5'};
    p_init();
    loop({});
    EXPECT_LT(before, bells());
    EXPECT_EQ(1u, warnings_of("INFORMATIONAL: client").size());
    EXPECT_TRUE(copies.empty()) << "F's PAK is empty";
}

// The hook stops the run from inside: at the twelfth page it types P and puts the answer Y ahead
// of any other, since no key list could say when that page comes. After '8' the copy digit goes to
// '0', not '9', and then on from '1'.
TEST_F(MenuLoop, InfiniteCopiesRunUntilStopped) {
    print_hooks().page_command = [](const char*) {
        self->copies.push_back(st.copy_no);
        if (self->copies.size() == 12) {
            self->keys.typed = {'P'};
            self->keys.answers.push_front('Y');
        }
    };
    keys.answers = {key_alt_0};
    loop({});
    EXPECT_EQ((std::vector<char>{'1', '2', '3', '4', '5', '6', '7', '8', '0', '1', '2', '3'}),
              copies);
    EXPECT_EQ('F', st.inf_copies_f) << "the run ends the infinite copies";
}

// The copies vector is not cleared between the first two loops, so finding just one copy after the
// second also shows that the bad argument printed nothing.
TEST_F(MenuLoop, ArgumentTwoAndThree) {
    loop({"Xyz"});
    EXPECT_EQ(1u, warnings_of("WARNING: Bad argv[2] <Xyz>.").size());

    // A J stateline resumes the run and brings back the return command of arguments 3, 4.
    std::string line = default_stateline_a;
    line[0] = 'J';
    keys.boxes.clear();
    p_init();
    loop({line.c_str(), "C:\\KVT\\KVT.EXE", "SMITH.KVT"});
    EXPECT_STREQ("C:\\KVT\\KVT.EXE SMITH.KVT", print_session().return_command);
    EXPECT_EQ((std::vector<char>{'1'}), copies);

    // A K stateline only types its keys.
    copies.clear();
    // The keys between the tildes are A and 2, so two copies come out as if typed, and the run is
    // not marked as resumed.
    p_init();
    loop({"K~A2~"});
    EXPECT_EQ((std::vector<char>{'1', '2'}), copies);
    EXPECT_EQ(0, st.resume_f);
}

// Alt-7 is sent before and after the unlocking keys. The trace ends at 1 because the first press,
// made while the diagnostic keys were off, did nothing.
TEST_F(MenuLoop, HiddenSwitchesTurnOnTheDiagnosticKeys) {
    st.stage_f = 'd';
    keys.answers = {key_alt_7, 255, 'z', 'Q', 'x', key_alt_7};
    loop({});
    EXPECT_EQ(1, st.diag_keys);
    EXPECT_EQ(1, st.pak_trace) << "Alt-7 counts only with the diagnostic keys";
    EXPECT_EQ('D', st.stage_f) << "unlocked";

    uint32_t before = bells();
    keys.answers = {key_enter, 254, 'Z', 'Y'}; // the trace first shows the arguments
    p_init();
    loop({});
    EXPECT_EQ(1, st.diag_keys) << "a wrong letter only beeps";
    EXPECT_LT(before, bells());
    EXPECT_NE(std::string::npos, stdout_text().find("argv[1] <SMITH.KVT>"));

    // Both flags outlive p_init, as the loop above showed, so they are cleared by hand; otherwise
    // the last check would pass without the variable.
    st.diag_keys = 0;
    st.pak_trace = 0;
    plat::set_env(diagnostic_variable_name(), "1");
    p_init();
    loop({});
    // The environment belongs to the whole process, so the variable is removed before another test
    // can start with it.
    plat::unset_env(diagnostic_variable_name());
    EXPECT_EQ(1, st.diag_keys);
}

TEST_F(MenuLoop, TheExitCheckTellsOfAnOverwrittenGuardArea) {
    EXPECT_FALSE(print_exit_check());
    EXPECT_EQ(0, keys.reads) << "nothing found: no key asked";
    unsigned char* guard = null_guard_area();
    // Two bytes are changed, 65 and 7. The listing gives each value and adds the character for 65
    // (A) but not for 7. They are put back to 0 right after the check so that no later one finds
    // them.
    guard[0] = 'A';
    guard[6] = 7;
    keys.answers = {'x'};
    EXPECT_TRUE(print_exit_check());
    guard[0] = guard[6] = 0;
    EXPECT_NE(std::string::npos,
              stdout_text().find("\r\nNull Pointer: 65:A 0:  0:  0:  0:  0:  7:  "));
    EXPECT_NE(std::string::npos, stdout_text().find("\aPRESS ANY KEY TO FINISH EXIT. "));
    EXPECT_EQ(1, keys.reads);
}

} // namespace
