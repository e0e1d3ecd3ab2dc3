// The ^K commands on the marked block: its highlight, copy (of part of a line, with the cursor
// inside and outside the block), move, delete of parts and of whole lines, hide and show, the
// prompt that takes the command's letter, and the section's information box.
#include "addendum/block_fixture.h"
#include "common/named_cases.h"

namespace {

constexpr uint8_t end = line_para_end;

struct Blocks : BlockTest {
    static int16_t line_at(int i, int s = test_section) {
        int16_t n = pool().head[s];
        for (int k = 0; k < i; ++k) n = pool_line(n)->next;
        return n;
    }
    // The editor's cursor on line `i` of the test section at `col`, as while it runs.
    static void place(int i, int col) {
        auto& e = addendum_editor();
        e.section = test_section;
        e.line = line_at(i);
        e.col = col;
        e.row = first_text_row + i;
    }
    // A shown block from (line bl, column bc) to (line el, column ec).
    static void mark(int bl, int bc, int el, int ec) {
        addendum_editor().block = {line_at(bl), static_cast<int16_t>(bc), line_at(el),
                                   static_cast<int16_t>(ec), 2};
    }
};

TEST_F(Blocks, AOneLineBlockFromColumnFiveToTenCopiesExactlyThoseSixCharacters) {
    build(test_section, {{"0123456789ABCDEF", end}, {"", 0}});
    std::string marked;
    keys.before_read = [&] {
        if (keys.keys.size() == 4) marked = colours(14, 1, 16); // as Down is read
    };
    edit(join({cmd('b'), times(5, key_right), cmd('k'), {key_down}, cmd('c')}), 0, 5);
    EXPECT_EQ(marked, "7777799999977777");
    EXPECT_EQ(section(),
              (std::vector<text_line>{{"0123456789ABCDEF", end}, {"56789A", end}, {"", 0}}));
    // The block now designates the copy, and is hidden.
    const block_descriptor& b = addendum_editor().block;
    EXPECT_EQ(b.begin_line, line_at(1));
    EXPECT_EQ(b.begin_col, 0);
    EXPECT_EQ(b.end_line, line_at(1));
    EXPECT_EQ(b.end_col, 5);
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(colours(15, 1, 6), "777777");
    expect_sound_pool();
}

struct copy_case {
    const char* name;
    int line, col; // the cursor
    std::vector<text_line> after;
};
void PrintTo(const copy_case& c, std::ostream* os) {
    *os << c.name;
}

class CopyAtCursor : public Blocks, public ::testing::WithParamInterface<copy_case> {};

// The block "bbbb" / "cccc" across the two lines.
TEST_P(CopyAtCursor, GoesInOutsideTheBlockAndNotInsideIt) {
    const copy_case& c = GetParam();
    build(test_section, {{"aaaa bbbb", 0}, {"cccc dddd", end}});
    place(c.line, c.col);
    mark(0, 5, 1, 3);
    run_block_command('C');
    EXPECT_EQ(section(), c.after);
    expect_sound_pool();
}

const std::vector<text_line> untouched{{"aaaa bbbb", 0}, {"cccc dddd", end}};

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyAtCursor,
    ::testing::Values(
        copy_case{"inside_on_the_begin_line", 0, 6, untouched},
        copy_case{"inside_on_the_end_line", 1, 3, untouched},
        copy_case{"at_the_begin_column",
                  0,
                  5,
                  {{"aaaa ", 0}, {"bbbb", 0}, {"cccc", end}, {"bbbb", 0}, {"cccc dddd", end}}},
        copy_case{"before_the_block_at_column_zero",
                  0,
                  0,
                  {{"bbbb", 0}, {"cccc", end}, {"aaaa bbbb", 0}, {"cccc dddd", end}}},
        copy_case{"after_the_end_column",
                  1,
                  4,
                  {{"aaaa bbbb", 0}, {"cccc", 0}, {"bbbb", 0}, {"cccc", end}, {" dddd", end}}},
        copy_case{"at_the_end_of_the_end_line",
                  1,
                  9,
                  {{"aaaa bbbb", 0}, {"cccc dddd", end}, {"bbbb", 0}, {"cccc", end}}}),
    case_name{});

TEST_F(Blocks, ACopyNextToARulerEndsTheParagraphBeforeIt) {
    build(test_section, {{"abc", 0}, {ruler_text, line_ruler}, {"xyz", end}});
    place(1, 0);
    mark(0, 0, 0, 2);
    run_block_command('C');
    EXPECT_EQ(section(), (std::vector<text_line>{
                             {"abc", 0}, {"abc", end}, {ruler_text, line_ruler}, {"xyz", end}}));
}

TEST_F(Blocks, ACopyTakesNothingWhenThePoolCannotHoldIt) {
    build(test_section, {{"one", 0}, {"two", end}, {"", 0}});
    while (alloc_line() != no_line) {
    }
    place(2, 0);
    mark(0, 0, 1, 2);
    run_block_command('C');
    EXPECT_EQ(section(), (std::vector<text_line>{{"one", 0}, {"two", end}, {"", 0}}));
    EXPECT_EQ(addendum_editor().block.state, 2); // nothing happened
}

TEST_F(Blocks, MoveTakesTheBlockAwayAlsoWhenTheCursorSplitsItsLine) {
    struct row {
        int col;
        std::vector<text_line> after;
    } rows[] = {
        {0, {{"def", end}, {"abc  ghi", end}}},
        // The cursor before the block on its own line: the line is split there first.
        {2, {{"ab", 0}, {"def", end}, {"c  ghi", end}}},
        {9, {{"abc  g", 0}, {"def", end}, {"hi", end}}},
    };
    for (const row& r : rows) {
        release_pool();
        ASSERT_TRUE(create_pool());
        build(test_section, {{"abc def ghi", end}});
        place(0, r.col);
        mark(0, 4, 0, 6);
        run_block_command('V');
        EXPECT_EQ(section(), r.after) << "cursor at " << r.col;
        const block_descriptor& b = addendum_editor().block;
        EXPECT_EQ(std::string(pool_line(b.begin_line)->text), "def");
        EXPECT_EQ(b.state, 0);
        expect_sound_pool();
    }
}

TEST_F(Blocks, MoveToTheEndOfTheBeginLineLeavesTheCopyWhenTheOriginalGoes) {
    // The block begins past the end of its first line; the cursor stands past that end too,
    // so the copy goes in between the block's own lines.
    build(test_section, {{"ab", 0}, {"cd ef", end}});
    place(0, 3);
    mark(0, 5, 1, 1);
    run_block_command('V');
    EXPECT_EQ(section(), (std::vector<text_line>{{"ab", 0}, {"", 0}, {"cd", end}, {" ef", end}}));
    expect_sound_pool();
}

struct delete_case {
    const char* name;
    int bl, bc, el, ec;
    int cursor;
    std::vector<text_line> after;
    int cursor_after; // the line the cursor ends on
};
void PrintTo(const delete_case& c, std::ostream* os) {
    *os << c.name;
}

class DeleteBlock : public Blocks, public ::testing::WithParamInterface<delete_case> {};

TEST_P(DeleteBlock, RemovesWhatTheBlockHolds) {
    const delete_case& c = GetParam();
    build(test_section, {{"one", end}, {"two two", 0}, {"three", end}, {"four", end}});
    place(c.cursor, 2);
    mark(c.bl, c.bc, c.el, c.ec);
    run_block_command('Y');
    EXPECT_EQ(section(), c.after);
    EXPECT_EQ(current_index(), c.cursor_after);
    EXPECT_EQ(addendum_editor().col, 0);
    EXPECT_EQ(addendum_editor().block.begin_line, no_line);
    expect_sound_pool();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteBlock,
    ::testing::Values(
        delete_case{"whole_lines", 1, 0, 2, 4, 2, {{"one", end}, {"four", end}}, 0},
        delete_case{"whole_lines_with_the_end_past_the_text",
                    1,
                    0,
                    2,
                    30,
                    1,
                    {{"one", end}, {"four", end}},
                    0},
        delete_case{"the_whole_section", 0, 0, 3, 3, 3, {{"", 0}}, 0},
        delete_case{"from_the_first_line_on", 0, 0, 1, 6, 0, {{"three", end}, {"four", end}}, 0},
        delete_case{"parts_of_lines", 0, 1, 2, 2, 2, {{"o", end}, {"ee", end}, {"four", end}}, 0},
        delete_case{"inside_one_line",
                    1,
                    2,
                    1,
                    4,
                    3,
                    {{"one", end}, {"twwo", 0}, {"three", end}, {"four", end}},
                    3},
        delete_case{"the_front_of_one_line",
                    2,
                    0,
                    2,
                    1,
                    2,
                    {{"one", end}, {"two two", 0}, {"ree", end}, {"four", end}},
                    2},
        delete_case{
            "one_whole_line", 3, 0, 3, 3, 3, {{"one", end}, {"two two", 0}, {"three", end}}, 2}),
    case_name{});

TEST_F(Blocks, DeletingUpToARulerEndsTheParagraphBeforeIt) {
    build(test_section, {{"a", 0}, {"b", 0}, {ruler_text, line_ruler}});
    place(0, 0);
    mark(1, 0, 1, 0);
    run_block_command('Y');
    EXPECT_EQ(section(), (std::vector<text_line>{{"a", end}, {ruler_text, line_ruler}}));
}

TEST_F(Blocks, CommandsNeedingABlockBeepWithoutOneAndEndIsMarkedOnlyAfterBegin) {
    build(test_section, {{"text", end}});
    place(0, 1);
    for (char c : {'K', 'C', 'V', 'Y', 'W'}) {
        const int before = bells();
        run_block_command(c);
        EXPECT_EQ(bells(), before + 1) << c;
    }
    EXPECT_EQ(section(), (std::vector<text_line>{{"text", end}}));
    EXPECT_EQ(addendum_editor().block.state, 0);
}

TEST_F(Blocks, HideShowsAgainABlockWithBothEndsAndEscHidesIt) {
    build(test_section, {{"abcdef", end}});
    // B, K: shown; Esc hides; H shows it again; H hides it.
    std::vector<int> states;
    keys.before_read = [&] { states.push_back(addendum_editor().block.state); };
    edit(join({cmd('b'), {key_right, key_right}, cmd('k'), {key_esc}, cmd('h'), cmd('h')}), 0, 1);
    // States as each key is read: ^K b, Right, Right, ^K k, Esc, ^K h, ^K h, the final Esc.
    EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 1, 1, 1, 2, 0, 0, 2, 2, 0}));
    EXPECT_EQ(addendum_editor().block.begin_col, 1);
    EXPECT_EQ(addendum_editor().block.end_col, 3);
}

TEST_F(Blocks, TheEndsArePutInOrder) {
    build(test_section, {{"first", end}, {"second", end}});
    // The end marked before the begin: the two are exchanged.
    edit(join({cmd('b'), {key_up, key_right}, cmd('k'), {key_esc}}), 1, 3);
    const block_descriptor& b = addendum_editor().block;
    EXPECT_EQ(b.begin_line, line_at(0));
    EXPECT_EQ(b.begin_col, 4);
    EXPECT_EQ(b.end_line, line_at(1));
    EXPECT_EQ(b.end_col, 3);
    // On one line, the columns.
    edit(join({cmd('b'), {key_left, key_left}, cmd('k'), {key_esc}}), 0, 4);
    EXPECT_EQ(b.begin_col, 2);
    EXPECT_EQ(b.end_col, 4);
}

TEST_F(Blocks, TheCommandPromptTakesTheLetterInEitherFormAndNeverTypesIt) {
    build(test_section, {{"abc", end}});
    std::string shown;
    int bells_seen = 0;
    keys.before_read = [&] {
        if (keys.keys.size() == 5) shown = cells(12, 2, 3) + colours(12, 2, 3); // letter read
        if (keys.keys.size() == 4) shown += cells(12, 2, 3);                    // after it
        if (keys.keys.size() == 2) bells_seen = bells();
    };
    // ^K then ^B (the control key of B): the begin is marked; ^K Esc: no command, a beep.
    const int before = bells();
    edit({ctrl_k, key_ctrl('B'), ctrl_k, key_esc, key_esc}, 0, 1);
    EXPECT_EQ(shown, std::string("^K ") + "999" + "\xC4\xC4\xC4");
    EXPECT_EQ(bells_seen, before + 1);
    EXPECT_EQ(section(), (std::vector<text_line>{{"abc", end}}));
    EXPECT_EQ(addendum_editor().block.begin_col, 1);
}

TEST_F(Blocks, TheLetterShowsInCapitalsAfterThePrompt) {
    build(test_section, {{"abc", end}});
    std::string shown;
    keys.before_read = [&] {
        if (keys.keys.size() == 2) shown = cells(12, 2, 3);
    };
    // ^K ? opens the box, which waits for a key: the letter shows meanwhile.
    edit({ctrl_k, '?', ' '}, 0, 0);
    EXPECT_EQ(shown, "^K?");
}

TEST_F(Blocks, TheInformationBoxCountsBufferAndPrintLines) {
    build(test_section, {{ruler_text, line_ruler}, {"one", end}, {"two", end}, {"", 0}});
    std::string box;
    keys.before_read = [&] {
        if (box.empty())
            box = cells(10, 15, 40) + "|" + cells(13, 15, 50) + "|" + cells(14, 15, 45);
    };
    keys.keys = {' '};
    place(1, 0);
    run_block_command('?');
    EXPECT_EQ(box, "Current Section Uses 4 Buffer Lines.    |"
                   "This Section will be Printed on Separate Sheet.   |"
                   "Current Section Contains 2 Print Lines.      ");
    EXPECT_EQ(windows().level, -1);
}

} // namespace
