// The A command: only continuous forms are aligned, the prompt before the first page of a run
// (or on every A that asks), the alignment pattern's columns, the printer's own alignment
// sequences, and ESC stopping the run.
#include "print/menu_lines.h"
#include "print/page_commands.h"
#include "print/paper_align.h"

#include "page_fixture.h"

namespace {

int& progress_shown() {
    static int n = 0;
    return n;
}

struct PaperAlign : PageTest {
    std::vector<std::string> prompts; // the entry row each time a key was read
    void SetUp() override {
        PageTest::SetUp();
        set_printer(2, 0, "ALIGN.PRN", "C<nl>", "C<sol>");
        progress_shown() = 0;
        print_hooks().progress_again = [] { ++progress_shown(); };
        bios.before_read = [this] { prompts.push_back(row(entry_row())); };
        prtopen();
    }
    std::string output() {
        prtclose();
        std::string s = host_file("ALIGN.PRN");
        std::filesystem::remove(root / "c" / "ALIGN.PRN");
        prtopen();
        return s;
    }
    // An A command of eight values: first column 10, count 3, step 2, marks '>' and '|',
    // second column 40, then `ask` and `advance`.
    static std::string command(char ask, int advance) {
        std::string c = "A";
        c += static_cast<char>(10);
        c += static_cast<char>(3);
        c += static_cast<char>(2);
        c += '>';
        c += static_cast<char>(40);
        c += '|';
        c += ask;
        if (advance) c += static_cast<char>(advance);
        return c;
    }
};

const char* const prompt = "   _ Press RETURN to print or SPACE to align paper.";

TEST_F(PaperAlign, OnlyContinuousFormsAreAligned) {
    for (int kind : {3, 0, 1}) {
        printer_config().pt.pt_num[2] = static_cast<int16_t>(kind);
        st.align_due = 1;
        align_command(command('A', 2).c_str());
        EXPECT_EQ("", output()) << kind;
        EXPECT_EQ(1, st.align_due);
    }
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(0, progress_shown());
}

TEST_F(PaperAlign, ThePromptComesOnlyWhenAlignmentIsDueOrAsked) {
    st.align_due = 1; // a run has started
    bios.keys = {enter_key};
    align_command(command('N', 2).c_str());
    ASSERT_EQ(1u, prompts.size());
    EXPECT_EQ(prompt, prompts[0]);
    EXPECT_EQ("", row(15)) << "the row is cleared afterwards";
    EXPECT_EQ("<sol><nl><nl>", output());
    EXPECT_EQ(0, st.align_due);
    EXPECT_EQ(1, progress_shown());

    align_command(command('N', 1).c_str()); // later pages of the run: no prompt
    EXPECT_EQ(1u, prompts.size());
    EXPECT_EQ("<sol><nl>", output());
    EXPECT_EQ(2, progress_shown());

    bios.keys = {'x', enter_key}; // "A" asks every time; other keys are refused
    align_command(command('a', 0).c_str());
    EXPECT_EQ(3u, prompts.size());
    EXPECT_EQ("<sol>", output());

    st.menu = 2; // the single-page menu has its entry row at 22
    bios.keys = {enter_key};
    align_command(command('A', 0).c_str());
    EXPECT_EQ(prompt, prompts.back());
    EXPECT_EQ(22, entry_row());
}

TEST_F(PaperAlign, EscStopsTheRun) {
    st.align_due = 1;
    bios.keys = {esc_key};
    align_command(command('N', 2).c_str());
    EXPECT_EQ(1, st.stop_f);
    EXPECT_EQ(1, st.align_due);
    EXPECT_EQ(0, progress_shown());
    EXPECT_EQ("", output());
}

// The marks of each attempt of the printed pattern: the columns of the first and second mark.
std::vector<std::pair<size_t, size_t>> attempts(const std::string& out) {
    std::vector<std::pair<size_t, size_t>> marks;
    size_t at = 0;
    while ((at = out.find("<sol>", at)) != std::string::npos) {
        at += 5;
        size_t end = out.find('<', at);
        std::string line = out.substr(at, end - at);
        if (line.empty()) continue;
        size_t second = line.find('|');
        marks.emplace_back(line.find('>') + 1, second == std::string::npos ? 0 : second + 1);
    }
    return marks;
}

TEST_F(PaperAlign, ThePatternMovesTheFirstMarkAndKeepsTheSecond) {
    st.align_due = 1;
    bios.keys = {space_key, space_key, space_key, space_key, space_key, enter_key};
    align_command(command('N', 3).c_str());
    std::string out = output();
    std::vector<std::pair<size_t, size_t>> expected = {
        {10, 40}, {12, 40}, {14, 40}, {10, 40}, {12, 40}};
    EXPECT_EQ(expected, attempts(out));
    EXPECT_EQ("<sol><nl><nl><nl>", out.substr(out.rfind("<sol>"))) << "accepted: advance";
    EXPECT_EQ(0, st.align_due);
    EXPECT_EQ(1, progress_shown());

    // The printer's left margin moves both marks.
    printer_config().pt.pt_num[1] = 3;
    bios.keys = {space_key, space_key, enter_key};
    align_command(command('A', 0).c_str());
    expected = {{13, 43}, {15, 43}};
    EXPECT_EQ(expected, attempts(output()));

    // Once the first mark has passed the second column, the second mark is left out.
    printer_config().pt.pt_num[1] = 0;
    bios.keys = {space_key, enter_key};
    EXPECT_EQ(key_enter, position_form(20, 2, 30, '>', 40, '|', 0));
    expected = {{20, 40}, {50, 0}};
    EXPECT_EQ(expected, attempts(output()));
}

TEST_F(PaperAlign, EscInThePatternStopsTheRun) {
    st.align_due = 1;
    bios.keys = {space_key, esc_key};
    align_command(command('N', 2).c_str());
    EXPECT_EQ(1, st.stop_f);
    EXPECT_EQ(1, st.align_due);
    EXPECT_EQ(0, progress_shown());
    std::string out = output();
    EXPECT_EQ("<sol><nl><nl>", out.substr(out.rfind("<sol>")));
}

TEST_F(PaperAlign, ThePrinterDrawsThePatternWithItsOwnSequences) {
    printer_table& pt = printer_config().pt;
    pt.pt_cmd[7] = "C[";
    pt.pt_cmd[8] = "C*";
    pt.pt_cmd[9] = "C]";
    pt.pt_cmd[10] = "C.";
    st.align_due = 1;
    bios.keys = {space_key, space_key, space_key, enter_key}; // the prompt, then two more
    align_command(command('N', 1).c_str());
    std::string expected = "[" + std::string(9, '.') + "*" + "[" + std::string(11, '.') + "*" +
                           "[" + std::string(13, '.') + "*" + "]<nl>";
    EXPECT_EQ(expected, output());
}

TEST_F(PaperAlign, BadAlignmentValuesAreFatal) {
    struct Case {
        int first, second, margin;
    } cases[] = {{10, 103, 0}, {10, 40, -10}, {10, 100, 3}};
    for (const auto& c : cases) {
        dump_before_read();
        bios.keys = {space_key, enter_key};
        int first = c.first, second = c.second, margin = c.margin;
        EXPECT_EXIT(
            {
                printer_config().pt.pt_num[1] = static_cast<int16_t>(margin);
                st.align_due = 1;
                align_paper({first, 3, 2, '>', second, '|', 'N', 0});
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ("ERROR: position_form() Bad values in align command of current PAK.",
                  error_row());
    }
}

} // namespace
