// The program chain with fake programs: next commands followed, the next-command area
// emptied before each program, bad commands with and without a return command (each message
// left for the user to read before anything else runs), a program the print program chained
// to, the built-in selector, and the stop when the key script runs out.
#include "common/shell_interface.h"
#include "platform/launcher.h"
#include "shell/chain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

namespace {

// What a fake program does when run with a given command line.
struct behaviour {
    std::string next; // written to the next-command area ("" writes nothing)
    std::string back; // written to the return-command area ("" leaves it)
    int code = 0;
    int exec_error = 0; // dos_exec fails with this DOS error
    bool stall = false; // ends because the key script ran out
};

struct Chain : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    std::map<std::string, behaviour> lines; // by full command line
    std::vector<std::string> ran;           // command lines run, and "<pause>" for each pause
    std::vector<std::string> next_seen;     // the next-command area as each program found it
    std::vector<std::string> console;
    bool stalled = false;

    static std::vector<std::string> split(const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string s; in >> s;) w.push_back(s);
        return w;
    }
    bool known(const std::string& name) const {
        for (const auto& [line, b] : lines)
            if (split(line)[0] == name) return true;
        return false;
    }
    shell::chain_services services() {
        shell::chain_services s;
        s.split = split;
        s.find = [this](const std::string& name, std::string& host) {
            host = "/bin/" + name;
            return known(name) ? 0 : 2;
        };
        s.exec = [this](const std::string& name, const std::vector<std::string>& args, int& code) {
            std::string line = name;
            for (const auto& a : args) line += " " + a;
            const behaviour& b = lines.at(line);
            if (b.exec_error) return b.exec_error;
            ran.push_back(line);
            next_seen.push_back(shell::read_command_area(block.data(), block_next_command));
            if (!b.next.empty())
                shell::write_command_area(block.data(), block_next_command, b.next);
            if (!b.back.empty())
                shell::write_command_area(block.data(), block_return_command, b.back);
            stalled = b.stall;
            code = b.code;
            return 0;
        };
        s.selector = [this](uint8_t* blk) {
            ran.push_back("<selector>");
            next_seen.push_back(shell::read_command_area(blk, block_next_command));
            shell::write_command_area(blk, block_next_command, "C:\\KVT\\KVT.EXE NEW.KVT");
            return 0;
        };
        s.console = [this](const std::string& text) { console.push_back(text); };
        s.pause = [this] { ran.push_back("<pause>"); };
        s.stalled = [this] { return stalled; };
        return s;
    }
    shell::chain_result run(const std::string& first) {
        return shell::run_chain(block.data(), first, services());
    }
};

TEST_F(Chain, FollowsNextCommandsUntilOneLeavesNone) {
    lines["KVT.EXE A.KVT"] = {"PKVT.EXE A.KVT", "KVT.EXE A.KVT", 0};
    lines["PKVT.EXE A.KVT"] = {"KVT.EXE A.KVT", "", 0};
    // The second run of KVT leaves nothing.
    auto s = services();
    auto exec = s.exec;
    int kvt_runs = 0;
    s.exec = [&](const std::string& name, const std::vector<std::string>& args, int& code) {
        if (name == "KVT.EXE" && ++kvt_runs == 2) lines["KVT.EXE A.KVT"] = {"", "", 3};
        return exec(name, args, code);
    };
    shell::chain_result r = shell::run_chain(block.data(), "KVT.EXE A.KVT", s);
    EXPECT_EQ((std::vector<std::string>{"KVT.EXE A.KVT", "PKVT.EXE A.KVT", "KVT.EXE A.KVT"}), ran);
    EXPECT_EQ(3, r.programs);
    EXPECT_EQ(3, r.exit_code); // the last program's
    EXPECT_FALSE(r.stalled);
    EXPECT_TRUE(console.empty());
}

TEST_F(Chain, NextCommandAreaIsEmptiedBeforeEachProgram) {
    shell::write_command_area(block.data(), block_next_command, "STALE.EXE");
    shell::write_command_area(block.data(), block_return_command, "KVT.EXE R.KVT");
    lines["A.EXE"] = {"B.EXE", "", 0};
    lines["B.EXE"] = {"", "", 4}; // writes nothing: the session ends
    lines["STALE.EXE"] = {};
    lines["KVT.EXE R.KVT"] = {};
    shell::chain_result r = run("A.EXE");
    EXPECT_EQ((std::vector<std::string>{"A.EXE", "B.EXE"}), ran);
    EXPECT_EQ((std::vector<std::string>{"", ""}), next_seen);
    EXPECT_EQ(4, r.exit_code);
    // The return-command area belongs to the programs: the chain leaves it alone.
    EXPECT_EQ("KVT.EXE R.KVT", shell::read_command_area(block.data(), block_return_command));
}

TEST_F(Chain, BadCommandRunsTheReturnCommandOnce) {
    lines["KVT.EXE A.KVT"] = {"QUILLET.EXE /i:x", "KVT.EXE A.KVT AGAIN", 0};
    lines["KVT.EXE A.KVT AGAIN"] = {"", "", 6};
    shell::chain_result r = run("KVT.EXE A.KVT");
    EXPECT_EQ((std::vector<std::string>{"KVT.EXE A.KVT", "<pause>", "KVT.EXE A.KVT AGAIN"}), ran);
    EXPECT_EQ((std::vector<std::string>{"Bad command or file name: QUILLET.EXE"}), console);
    EXPECT_EQ(6, r.exit_code);
}

TEST_F(Chain, BadCommandWithoutReturnCommandEndsTheSession) {
    lines["KVT.EXE A.KVT"] = {"VIEW.EXE A.$R$", "", 5};
    shell::chain_result r = run("KVT.EXE A.KVT");
    EXPECT_EQ((std::vector<std::string>{"KVT.EXE A.KVT", "<pause>"}), ran);
    EXPECT_EQ((std::vector<std::string>{"Bad command or file name: VIEW.EXE"}), console);
    EXPECT_EQ(5, r.exit_code);
}

TEST_F(Chain, NoLoopWhenTheReturnCommandIsAlsoBad) {
    lines["KVT.EXE A.KVT"] = {"VIEW.EXE A.$R$", "GONE.EXE A.KVT", 0};
    shell::chain_result r = run("KVT.EXE A.KVT");
    EXPECT_EQ((std::vector<std::string>{"KVT.EXE A.KVT", "<pause>", "<pause>"}), ran);
    EXPECT_EQ((std::vector<std::string>{"Bad command or file name: VIEW.EXE",
                                        "Bad command or file name: GONE.EXE"}),
              console);
    EXPECT_EQ(0, r.exit_code);
}

TEST_F(Chain, AProgramThePrintProgramChainedToIsFollowedByItsReturnCommand) {
    // Program entry 2, the print program.
    std::memcpy(block.data() + block_settings + ls::program_entry + 2 * ls::program_entry_size +
                    ls::program_name,
                "PKVT.EXE", 9);
    // The print program chains out: the next command and a return command that resumes it.
    lines["C:\\KVT\\PKVT.EXE A.KVT"] = {"KVTPDF.EXE --form A.KVT", "pKVT.exe A.KVT J~A1", 0};
    lines["KVTPDF.EXE --form A.KVT"] = {"", "", 3}; // knows nothing of the block
    lines["pKVT.exe A.KVT J~A1"] = {"KVT.EXE A.KVT", "KVT.EXE A.KVT", 0};
    lines["KVT.EXE A.KVT"] = {}; // leaves nothing: the session ends
    shell::chain_result r = run("C:\\KVT\\PKVT.EXE A.KVT");
    EXPECT_EQ((std::vector<std::string>{"C:\\KVT\\PKVT.EXE A.KVT", "KVTPDF.EXE --form A.KVT",
                                        "pKVT.exe A.KVT J~A1", "KVT.EXE A.KVT"}),
              ran);
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(0, r.exit_code);

    // Any other program named with a new return command still ends the session by leaving
    // none.
    ran.clear();
    lines["C.EXE"] = {"D.EXE", "C.EXE BACK", 0};
    lines["D.EXE"] = {};
    lines["C.EXE BACK"] = {};
    run("C.EXE");
    EXPECT_EQ((std::vector<std::string>{"C.EXE", "D.EXE"}), ran);
}

TEST_F(Chain, FirstCommandBadMeansNoProgramRan) {
    shell::chain_result r = run("NOTHERE.EXE");
    EXPECT_EQ(0, r.programs);
    EXPECT_EQ(shell::exit_no_program, r.exit_code);
    EXPECT_EQ(1u, console.size());
}

TEST_F(Chain, ProgramThatCannotStartFallsBackLikeABadCommand) {
    lines["A.EXE"] = {"BIG.EXE", "A.EXE BACK", 0};
    lines["BIG.EXE"] = {"", "", 0, 8};
    lines["A.EXE BACK"] = {};
    run("A.EXE");
    EXPECT_EQ((std::vector<std::string>{"A.EXE", "<pause>", "A.EXE BACK"}), ran);
    EXPECT_EQ((std::vector<std::string>{"Cannot execute BIG.EXE"}), console);
}

TEST_F(Chain, SelectorNamesAreAnsweredByTheBuiltInSelector) {
    lines["C:\\KVT\\KVT.EXE NEW.KVT"] = {"fs.exe", "", 0};
    shell::write_command_area(block.data(), block_next_command, "junk");
    int selector_runs = 0;
    auto s = services();
    auto selector = s.selector;
    s.selector = [&](uint8_t* blk) {
        // The second visit quits: the area stays empty.
        return ++selector_runs == 1 ? selector(blk) : 0;
    };
    shell::chain_result r = shell::run_chain(block.data(), "PRELUDE.EXE", s);
    EXPECT_EQ(2, selector_runs);
    EXPECT_EQ((std::vector<std::string>{"<selector>", "C:\\KVT\\KVT.EXE NEW.KVT"}), ran);
    EXPECT_EQ("", next_seen[0]);
    EXPECT_EQ(3, r.programs);
    EXPECT_EQ(0, r.exit_code);

    struct name_case {
        const char* word;
        bool selector;
    };
    for (auto c : {name_case{"fs.exe", true},
                   {"FS.EXE", true},
                   {"Prelude.Exe", true},
                   {"fs", true},
                   {"C:\\FS.EXE", false},
                   {"FSX.EXE", false},
                   {"PRELUDE.COM", false}})
        EXPECT_EQ(c.selector, shell::is_selector_name(c.word)) << c.word;
}

TEST_F(Chain, StallStopsTheChain) {
    lines["A.EXE"] = {"B.EXE", "", 99, 0, true};
    lines["B.EXE"] = {};
    shell::chain_result r = run("A.EXE");
    EXPECT_TRUE(r.stalled);
    EXPECT_EQ(1u, ran.size());
}

TEST_F(Chain, CommandAreaIsCutToItsSize) {
    std::fill(block.begin(), block.end(), 0xEE);
    shell::write_command_area(block.data(), block_return_command, std::string(200, 'x'));
    EXPECT_EQ(std::string(124, 'x'), shell::read_command_area(block.data(), block_return_command));
    EXPECT_EQ(0, block[126 + 124]);
    EXPECT_EQ(0, block[126 + 125]);
    EXPECT_EQ(0xEE, block[252]);
}

} // namespace
