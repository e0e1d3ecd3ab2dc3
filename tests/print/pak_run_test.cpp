// Running PAKs: repeats, labels, jumps into other blocks, the L loop, the I and J tests,
// modifiers, the trace, the stop key, resuming after a chained command, and the queue
// diversion. The informational messages of "{" commands show which commands ran, in order.
#include "pak_fixture.h"

#include "form/report_header.h"
#include "print/pak_run.h"
#include "print/stateline.h"

namespace {

struct PakRun : PakTest {
    // The texts of the "{" commands run, in order.
    std::vector<std::string> commands() const {
        // Cuts the fixed lead and the full stop that ends each box: "INFORMATIONAL: SMITH.LOG."
        // gives "SMITH.LOG". Warnings and errors are left out, so a test that cares about them
        // compares keys.boxes itself.
        const std::string lead = "INFORMATIONAL: ";
        std::vector<std::string> out;
        for (const auto& b : keys.boxes)
            if (b.compare(0, lead.size(), lead) == 0)
                out.push_back(b.substr(lead.size(), b.size() - lead.size() - 1));
        return out;
    }
    // Loads and runs a PAK of the given blocks with every block.
    std::string run(const std::string& blocks) {
        // The path is made outside the lambda because a fatal error leaves it by longjmp, which
        // runs no destructors; the lambda holds just a plain pointer.
        std::string path = pak("R.PAK", "V 071387\nT Run\n" + blocks);
        const char* p = path.c_str();
        return fatal_text([p] { propak(p, -1, 0, 0, 0); });
    }
};

using strings = std::vector<std::string>;

TEST_F(PakRun, RepeatsAndJumpsRunInTheirOrder) {
    // The 2 in the first N line repeats block 0. In block 1, G SKIP finds ": skip", so labels
    // match without regard to case.
    EXPECT_EQ("", run("T b0\nN 1 2 0 0 0\n{ a\n*\n"
                      "T b1\nN 1 1 0 0 0\n{ b\nG SKIP\n{ never\n: skip\n{ c\n*\n"));
    EXPECT_EQ((strings{"a", "a", "b", "c"}), commands()) << "rep 2, then a jump ahead";

    keys.boxes.clear();
    // A jump into another block goes on there after the label and runs that block once.
    EXPECT_EQ("", run("T b0\nN 1 1 0 0 0\n{ a0\nG IN2\n{ never\n*\n"
                      "T b1\nN 1 1 0 0 0\n{ b1\n*\n"
                      "T b2\nN 1 3 0 0 0\n{ before\n: IN2\n{ in2\n*\n"
                      "T b3\nN 1 1 0 0 0\n{ b3\n*\n"));
    // Block 1 is passed over and "before" is not run, as the jump lands behind the label. The 3
    // repeats of block 2 do not count when it is entered this way, and block 3 follows as usual.
    EXPECT_EQ((strings{"a0", "in2", "b3"}), commands());
    EXPECT_EQ("ERROR: Label missing. {B0 C0 [C:\\PAK\\R.PAK]}.",
              run("T b0\nN 1 1 0 0 0\nG NOWHERE\n*\n"));
}

TEST_F(PakRun, TheLLoopGoesBackToItsLLabelOncePerCopy) {
    // L AGAIN looks for the label with an L in front, LAGAIN, and not for AGAIN. The body
    // therefore runs three times in all, while "once", which stands between the two labels, runs
    // once.
    st.copies_n = 3;
    EXPECT_EQ("", run("T b0\nN 1 1 0 0 0\n: AGAIN\n{ once\n: LAGAIN\n{ body\nL AGAIN\n{ end\n*\n"));
    EXPECT_EQ((strings{"once", "body", "body", "body", "end"}), commands());
}

TEST_F(PakRun, FileAndTextTests) {
    write("DATA/HERE.TXT", "x");
    // An empty first string acts like N: the missing file makes it jump. With == a text that is
    // merely the start of the other is no match ("abc" against "ABCDEF"), while ==x accepts "ab"
    // against "abc".
    struct Case {
        const char* test;
        bool jumps;
    } cases[] = {
        {"I \"Y\" \"C:\\DATA\\HERE.TXT\" \"T\"", true},
        {"I \"N\" \"C:\\DATA\\HERE.TXT\" \"T\"", false},
        {"I \"N\" \"C:\\DATA\\NONE.TXT\" \"T\"", true},
        {"I \"Y\" \"C:\\DATA\\NONE.TXT\" \"T\"", false},
        {"I \"Y\" \"&DATPATH&HERE.TXT\" \"t\"", true},
        {"I \"\" \"C:\\DATA\\NONE.TXT\" \"T\"", true},
        {"J \"N\" \"abc\" \"==\" \"ABCDEF\" \"T\"", true},
        {"J \"Y\" \"abc\" \"==\" \"ABCDEF\" \"T\"", false},
        {"J \"Y\" \"abc\" \"!=\" \"abd\" \"T\"", true},
        {"J \"Y\" \"\" \"==\" \"x\" \"T\"", false},
        {"J \"Y\" \"&FILE&\" \"==\" \"SMITH\" \"T\"", true},
        {"J \"Y\" \"ab\" \"==x\" \"abc\" \"T\"", true},
    };
    for (const auto& c : cases) {
        keys.boxes.clear();
        EXPECT_EQ("", run("T b\nN 1 1 0 0 0\n" + std::string(c.test) + "\n{ no\n: T\n{ yes\n*\n"));
        // A test that does not jump falls through the label, so "yes" is run in both cases and
        // only "no" tells them apart.
        strings expected = c.jumps ? strings{"yes"} : strings{"no", "yes"};
        EXPECT_EQ(expected, commands()) << c.test;
    }
    const struct {
        const char* line;
        const char* message;
    } faults[] = {
        {"I \"Y\" \"C:\\A\"", "Bad I line"},
        {"J \"Y\" \"a\" \"==\" \"b\"", "Bad J line"},
        {"J \"Y\" \"a\" \"<>\" \"b\" \"T\"", "Bad J line"},
    };
    for (const auto& f : faults)
        EXPECT_EQ("ERROR: " + std::string(f.message) + ". {B0 C1 [C:\\PAK\\R.PAK]}.",
                  run("T b\nN 1 1 0 0 0\n: T\n" + std::string(f.line) + "\n*\n"))
            << f.line;
}

TEST_F(PakRun, ModifiersSelectByTheCurrentPrintersKindAndFeed) {
    // Printer 1: device kind 2, feed 0. Printer 2: kind 1, feed 1.
    const std::string blocks = "T b\nN 1 1 0 0 0\n{1 kind1\n{2 kind2\n{/1 feed1\n{/0 feed0\n"
                               "{12/01 both\n{1/0 mixed\n*\n";
    st.config_f = 'F';
    st.cur_printer = 1;
    EXPECT_EQ("", run(blocks));
    // Digits before the slash select device kinds, those after it feeds, and a group matches if
    // one of its digits does. Both groups must match: "{1/0" runs for neither printer, since the
    // first has kind 2 with feed 0 and the second kind 1 with feed 1.
    EXPECT_EQ((strings{"kind2", "feed0", "both"}), commands());
    keys.boxes.clear();
    st.cur_printer = 2;
    EXPECT_EQ("", run(blocks));
    EXPECT_EQ((strings{"kind1", "feed1", "both"}), commands());
}

TEST_F(PakRun, TheTraceShowsEachCommandAndItsReplacedText) {
    st.pak_trace = 1;
    // Static because the hook's lambda captures nothing.
    static std::string pages;
    pages.clear();
    print_hooks().page_command = [](const char* text) { pages += text; };
    prtopen();
    EXPECT_EQ("", run("T b\nN 1 1 0 0 0\n{ &FILE&.LOG\nC \"&FILE&\"\nP 2 5\n*\n"));
    prtclose();
    // The two numbers are block and command, counted from 0. A trace box comes before its command
    // runs, and the second box appears only for the "{" line, whose text was replaced.
    EXPECT_EQ((strings{"WARNING: PAK TRACE 0 0 >{&FILE&.LOG.", "WARNING: --REPLACED >{SMITH.LOG.",
                       "INFORMATIONAL: SMITH.LOG.", "WARNING: PAK TRACE 0 1 >C&FILE&.",
                       "WARNING: PAK TRACE 0 2 >P\x02\x05."}),
              keys.boxes);
    EXPECT_EQ("&FILE&", printed()) << "a C line's bytes go to the output, not replaced";
    EXPECT_EQ("P\x02\x05", pages) << "the page command goes to its own dispatch point";
    // The replacement must not alter the table, or a repeated block would find the first pass's
    // text where the names should be.
    EXPECT_STREQ("{&FILE&.LOG", pak_table().block[0].com[0]) << "the stored text is kept";
}

TEST_F(PakRun, TheStopKey) {
    const std::string blocks = "T b\nN 1 1 0 0 0\n{ one\n{ two\n*\n";
    keys.typed = {'x', 'P', 'q'};
    // The key source hands out answers only when no typed key is waiting, so N reaches the
    // question only if the q typed after P has been thrown away first.
    keys.answers = {'N'};
    EXPECT_EQ("", run(blocks));
    EXPECT_EQ((strings{"one", "two"}), commands()) << "N goes on";
    EXPECT_TRUE(keys.typed.empty()) << "keys typed meanwhile are lost";
    EXPECT_EQ(0, st.stop_f);

    keys.boxes.clear();
    keys.typed = {'p'};
    keys.answers = {'Y'};
    st.resume_f = 0;
    prtopen();
    EXPECT_EQ("", run(blocks));
    prtclose();
    EXPECT_EQ(strings{}, commands()) << "no command after the stop";
    EXPECT_EQ("STOP", printed()) << "the printer's stop sequence";
    EXPECT_EQ(1, st.stop_f);
    keys.boxes.clear();
    EXPECT_EQ("", run(blocks));
    // No key is typed this time: st.stop_f is still 1 from the run before, and a new run does not
    // clear it.
    EXPECT_EQ(strings{}, commands()) << "the stop flag stops the next run at once";
}

TEST_F(PakRun, AJStatelineResumesAfterTheChainedCommand) {
    // A program that writes its arguments where the test can read them.
    write("PROG.COM", "#!/bin/sh\necho \"$@\" >>\"$0.out\"\n");
    std::filesystem::permissions(root / "c/PROG.COM", std::filesystem::perms::owner_all);
    st.spawn_f = 'N';
    const std::string blocks = "T b0\nN 1 1 0 0 0\n{ a\n*\n"
                               "T b1\nN 1 2 0 0 0\n{ b1\nW C:\\PROG.COM &FILE&\n{ after\n*\n"
                               "T b2\nN 1 1 0 0 0\n{ c\n*\n";
    // The W command of the first pass over block 1 chained out; one pass is left.
    st.cur_block = 1;
    // Command 1 of block 1 is the W line. The resumed run must go on behind it, at "after", and
    // not start the program again.
    st.cur_com = 1;
    st.reps_left = 1;
    st.loop_block = 1;
    // Built after the four loop fields are set, since the resumed run takes its place from them.
    build_stateline('J');
    st.resume_f = 1;
    EXPECT_EQ("", run(blocks));
    // "after" finishes the interrupted pass, "b1" and "after" are the one pass left, and "c" is
    // the next block. Block 0 lies before the resume point, so "a" is missing.
    EXPECT_EQ((strings{"after", "b1", "after", "c"}), commands());
    EXPECT_EQ("SMITH\n", read("PROG.COM.out")) << "the W of the second pass only";
    EXPECT_EQ(0, st.resume_f);
    EXPECT_EQ(0, st.reps_left) << "W stores the loop state for the stateline";
    EXPECT_EQ(1, st.loop_block);

    keys.boxes.clear();
    // Overwrites the function letter; 90 is the code of Z. The warning is the only box, so no
    // command of the PAK was run.
    st.stateline[0] = 'Z';
    st.resume_f = 1;
    EXPECT_EQ("", run(blocks));
    EXPECT_EQ((strings{"WARNING: Bad function in stateline[0] ascii(90)."}), keys.boxes);
}

TEST_F(PakRun, QueuingSavesTheReportAndRunsTheQueuePakInstead) {
    st.queue_f = 'n';
    // Without a queue PAK the run ends after the warning: the selected commands are not run and
    // the report is not saved.
    EXPECT_EQ("", run("T b\nN 1 1 0 0 0\n{ selected\n*\n"));
    EXPECT_EQ((strings{"WARNING: Q PAK not found ......... will continue."}), keys.boxes);
    EXPECT_FALSE(exists("DATA/SMITH.KVT"));

    keys.boxes.clear();
    // The queue flag was set once, before the first run, and still diverts this second one, which
    // now finds its PAK.
    pak("KVT-Q.PAK", "V 071387\nT Queue\nT q\nN 1 1 0 0 0\n{ queued &FILE&\n*\n");
    EXPECT_EQ("", run("T b\nN 1 1 0 0 0\n{ selected\n*\n"));
    EXPECT_EQ((strings{"queued SMITH"}), commands());
    std::string saved = read("DATA/SMITH.KVT");
    ASSERT_GT(saved.size(), 128u);
    // The stateline is stored in the report as text ended by a zero byte, so its length is the
    // position of that byte less the start of the field.
    std::string stored =
        saved.substr(rh::print_state, saved.find('\0', rh::print_state) - rh::print_state);
    EXPECT_EQ(73u, stored.size());
    EXPECT_EQ("Q~A1~", stored.substr(0, 5)) << stored;
    // The queue PAK took the table's place while it ran; afterwards the table must hold the
    // selected PAK, whose only block is titled "b".
    EXPECT_STREQ("b", pak_table().block[0].title) << "the selected PAK is loaded again";
    EXPECT_EQ(0, st.queue_run);
}

} // namespace
