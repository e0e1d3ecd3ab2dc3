// The draw menu and the two sketch programs: the APEX directory read from APEX3, the error
// boxes for a missing program, and the next and return commands left for the shell.
#include "menu/draw_menu.h"

#include "menu_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Checks how the two sketch programs are started, first the parsing of the APEX directory by
// itself, then whole launches in a scratch tree of drives. A launch that goes ahead ends the
// process, so it runs in a forked child, and the parent then reads the next and return commands,
// the screen and the current directory. A launch that is refused returns to its caller, so it runs
// in the test process, with a scripted key to close any error box. The save hook is counted
// because saving comes before the launch is decided.
TEST(ApexDirectory, ReadFromApex3) {
    struct apex_case {
        const char* value; // null: APEX3 not set
        // Counts the terminating null: with 8, "C:\VER\" is seven characters and its null.
        size_t cap;
        const char* dir;
    } cases[] = {
        {nullptr, 80, "\\APEX\\"},
        {"", 80, "\\APEX\\"},
        {"UNITS:FEET", 80, "\\APEX\\"},
        {"dir:d:\\sketch", 80, "D:\\SKETCH\\"},
        {"UNITS:FEET;dir:d:\\sketch", 80, "D:\\SKETCH\\"},
        {"DIR:C:\\APEX3\\;COLOR:1", 80, "C:\\APEX3\\"},
        {"Dir:\\tools;", 80, "\\TOOLS\\"},
        {"DIR:", 80, "\\"},
        {"DIR:;UNITS:FEET", 80, "\\"},
        {"DIR:C:\\VERYLONGNAME", 8, "C:\\VER\\"}, // cut to fit, closing backslash kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        char out[80];
        // Leftover x characters make a result without its terminating null fail the comparison.
        std::memset(out, 'x', sizeof out);
        apex_directory(c.value, out, c.cap);
        EXPECT_STREQ(c.dir, out);
    }
}

struct SketchPrograms : menu_test {
    void SetUp() override {
        // The threadsafe style would start the test binary again and repeat this setup in the
        // child, so the parent would be looking at a different tree.
        GTEST_FLAG_SET(death_test_style, "fast"); // the child writes into this process's files
        menu_test::SetUp();
        // An APEX3 set in the developer's own environment would change the default directory the
        // tests expect.
        unsetenv("APEX3");
        set_location(PIMPATH, "C:", "\\PIM\\");
        set_location(DEFPATH, "C:", "\\DEF\\");
        set_program(0, "C:", "\\DRAW\\", "");
        set_program(1, "C:", "\\KVT\\", "KVT.EXE");
        folder("c/PIM");
        folder("c/DEF");
        folder("c/KVT/DATA");
        // Index 2 is drive C, counting from A as 0. This directory is what the APEX command passes
        // after -x.
        std::strcpy(plat::session().cwd[2], "\\KVT\\DATA");
    }
    void TearDown() override {
        unsetenv("APEX3");
        menu_test::TearDown();
    }
    // Makes PIMPATH's directory a folder of `length` characters, both backslashes included.
    void set_pim_folder(size_t length) {
        std::string dir = "\\";
        // Another folder needs at least one letter and its backslash. For 41 the length goes 1,
        // 10, 19, 28, 37, and a last part of three letters ends it at 41.
        while (dir.size() + 1 < length) {
            size_t part = std::min<size_t>(8, length - dir.size() - 1);
            dir += std::string(part, 'P') + "\\";
        }
        // Some lengths cannot be built: 38 would stop at 37, with no room for a letter and a
        // backslash. The assertion leaves only this helper, not the calling test.
        ASSERT_EQ(length, dir.size());
        std::string host = dir;
        std::replace(host.begin(), host.end(), '\\', '/');
        folder("c" + host);
        set_location(PIMPATH, "C:", dir.c_str());
    }
    // The error box over the screen while it waits for its key, then the screen after.
    struct box_seen {
        std::string row12, row13;
        int colour12 = -1;
        uint32_t bells = 0;
    };
    // Only for launches that are refused, since one that goes ahead would end the test process.
    // The box is gone once run returns, so its rows, colour and bell count are taken just before
    // the key is read.
    box_seen run_with_box(void (*run)(), int left) {
        box_seen seen;
        std::string before;
        keys.keys = {' '};
        keys.before_read = [&] {
            seen.row12 = row(12);
            seen.row13 = row(13);
            // The message starts two columns inside the box: a left of 22 goes with text at column
            // 24.
            seen.colour12 = colour(12, left + 2);
            seen.bells = plat::session().bells;
        };
        run();
        EXPECT_TRUE(keys.keys.empty());
        EXPECT_EQ(-1, windows().level);
        return seen;
    }
};

TEST_F(SketchPrograms, DrawMenuShowsBothProgramsAndEscDoesNothing) {
    std::string before = screen_copy();
    std::string title, first, second;
    keys.keys = {key_down, key_esc};
    // Runs before each of the two reads, so the strings kept are those seen after the down key.
    keys.before_read = [&] {
        title = row(10);
        first = text(12, 33, 14);
        second = text(13, 33, 14);
    };
    draw_menu();
    EXPECT_NE(std::string::npos, title.find("DRAW MENU"));
    EXPECT_EQ("1. Vorel Draw ", first);
    EXPECT_EQ("2. Apex II    ", second);
    EXPECT_EQ(before, screen_copy());
    EXPECT_EQ(0, hooks_seen().save);
    EXPECT_EQ("", next_command());
}

TEST_F(SketchPrograms, MissingDrawProgramShowsItsBoxAfterSaving) {
    box_seen seen = run_with_box(run_draw, 22);
    EXPECT_EQ(1, hooks_seen().save);
    EXPECT_EQ("Error...Cannot find Draw program", seen.row12.substr(24, 32));
    EXPECT_EQ(9, seen.colour12);
    EXPECT_EQ(1u, seen.bells);
    EXPECT_EQ("", row(12)); // the screen as it was
    EXPECT_EQ("", row(24)); // "Saving..." blanked
    EXPECT_EQ("", next_command());
}

// Both programs are in place, so giving up the save is the only reason left for not starting them.
TEST_F(SketchPrograms, NoSketchProgramAfterTheUserGaveUpSaving) {
    put("c/DRAW/DRAW.EXE");
    put("d/SKETCH/APEX.EXE");
    setenv("APEX3", "dir:d:\\sketch", 1);
    hooks_seen().save_answer = 1;
    for (void (*run)() : {run_draw, run_apex}) {
        // Called without a death test on purpose: a launch here would end the whole test run.
        run(); // returns: the work is still unsaved here
        EXPECT_EQ("", next_command());
        EXPECT_EQ("", return_command());
    }
    EXPECT_EQ(2, hooks_seen().save);
    EXPECT_FALSE(exists("d/SKETCH/SMITH.API"));
    unsetenv("APEX3");
}

TEST_F(SketchPrograms, DrawCommandNamesBothSketchFiles) {
    put("c/DRAW/DRAW.EXE");
    struct draw_case {
        const char* name;
        const char* report;
        bool defaults_in_defpath;
        std::string next;
        std::string back;
    } cases[] = {
        {"defaults sketch in DEFPATH", "SMITH.KVT", true,
         "C:\\DRAW\\DRAW.EXE C:\\PIM\\SMITH.KVP C:\\DEF\\DEFAULTS.KVP", "SMITH.KVT DRAW"},
        {"defaults sketch only in PIMPATH", "SMITH.KVT", false,
         "C:\\DRAW\\DRAW.EXE C:\\PIM\\SMITH.KVP C:\\PIM\\DEFAULTS.KVP", "SMITH.KVT DRAW"},
        {"the DEFAULTS report's sketch is in DEFPATH", "defaults.kvt", true,
         "C:\\DRAW\\DRAW.EXE C:\\DEF\\defaults.KVP C:\\DEF\\DEFAULTS.KVP", "defaults.kvt DRAW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree is kept between cases, and the second one needs this sketch to be absent from
        // DEFPATH.
        std::filesystem::remove(root / "c/DEF/DEFAULTS.KVP");
        if (c.defaults_in_defpath) put("c/DEF/DEFAULTS.KVP");
        std::memset(block, 0, 252);
        set_report_name(c.report);
        EXPECT_EXIT(run_draw(), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(c.next + draw_caller_id, next_command());
        EXPECT_EQ("C:\\KVT\\KVT.EXE " + c.back, return_command());
        EXPECT_EQ("Loading Draw Program...", row(23));
    }
}

TEST_F(SketchPrograms, DrawCommandLongerThanTheShellTakesIsRefused) {
    put("c/DRAW/DRAW.EXE");
    put("c/DEF/DEFAULTS.KVP");
    // "C:\DRAW\DRAW.EXE C:<dir>SMITH.KVP C:\DEF\DEFAULTS.KVP" and the caller argument are
    // 83 characters and PIMPATH's directory: 41 characters make 124.
    set_pim_folder(41);
    EXPECT_EXIT(run_draw(), ::testing::ExitedWithCode(0), "");
    // A command of exactly the limit is still accepted; the 42-character directory below makes
    // 125, one too many.
    EXPECT_EQ(size_t(command_max), next_command().size());

    std::memset(block, 0, 252);
    set_pim_folder(42);
    box_seen seen = run_with_box(run_draw, 22);
    EXPECT_EQ("Error...Command line too long", seen.row12.substr(24, 29));
    EXPECT_EQ("", next_command());
    EXPECT_EQ("", return_command());
}

TEST_F(SketchPrograms, MissingApexShowsTheNameTried) {
    box_seen seen = run_with_box(run_apex, 20);
    EXPECT_EQ(1, hooks_seen().save);
    EXPECT_EQ("Error...Cannot find APEX II program", seen.row12.substr(22, 35));
    EXPECT_EQ("\\APEX\\APEX.EXE", seen.row13.substr(22, 14));
    EXPECT_EQ(9, seen.colour12);
    EXPECT_EQ(1u, seen.bells);
    EXPECT_EQ("", next_command());
    // The directory is changed only once the program has been found.
    EXPECT_EQ(std::string("\\KVT\\DATA"), plat::session().cwd[2]); // no directory change
}

TEST_F(SketchPrograms, ApexGetsTheExchangeFileAndTheDirectory) {
    put("d/SKETCH/APEX.EXE");
    setenv("APEX3", "UNITS:FEET;dir:d:\\sketch", 1);
    set_form_value("A-1-1", "Q-77");
    set_form_value("A-1-2", "Ann Lee");
    set_form_value("A-1-3", "Bank");
    set_form_value("A-1-4", "1 Main St");
    set_form_value("A-1-5", "Dover");
    set_form_value("A-1-6", "DE");
    EXPECT_EXIT(run_apex(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ("D:\\SKETCH\\APEX.EXE SMITH._KV -x C:\\KVT\\DATA NUL SMITH", next_command());
    EXPECT_EQ("C:\\KVT\\KVT.EXE SMITH.KVT APEX", return_command());
    // The lines do not follow the field numbers: A-1-3 comes eighth, after A-1-6, and the fifth,
    // seventh and ninth lines are empty.
    EXPECT_EQ("Q-77\r\nAnn Lee\r\n1 Main St\r\nDover\r\n\r\nDE\r\n\r\nBank\r\n\r\n",
              get("d/SKETCH/SMITH.API"));
    EXPECT_EQ(3, plat::session().current_drive); // D: and its folder stay for the shell
    EXPECT_EQ(std::string("\\SKETCH"), plat::session().cwd[3]);
    EXPECT_EQ("Loading APEX II Program...", row(23));
}

TEST_F(SketchPrograms, ApexStartsWithoutAnExchangeFileThatCannotBeCreated) {
    put("c/APEX/APEX.EXE");
    folder("c/APEX/SMITH.API"); // a folder where the file should go
    EXPECT_EXIT(run_apex(), ::testing::ExitedWithCode(0), "");
    // The -x argument still names \KVT\DATA although the current directory is \APEX by the end, so
    // it has to be taken before the change.
    EXPECT_EQ("\\APEX\\APEX.EXE SMITH._KV -x C:\\KVT\\DATA NUL SMITH", next_command());
    EXPECT_EQ(2, plat::session().current_drive);
    EXPECT_EQ(std::string("\\APEX"), plat::session().cwd[2]);
}

} // namespace
